/*
 * keep() charges a folder's bytes against the budget and take() gives them back, each under the
 * one mutex.
 */
#include "scan/kept_entries.h"

namespace lw {

std::size_t KeptEntries::room() const
{
    const std::lock_guard lock(mutex_);
    return budget_ - used_;
}

void KeptEntries::keep(std::uint32_t folder, std::string entries)
{
    const std::lock_guard lock(mutex_);
    // The subtraction cannot wrap, as used_ stays at or below budget_; adding the sizes instead
    // could overflow.
    if (entries.size() > budget_ - used_)
        return;
    used_ += entries.size();
    kept_[folder] = std::make_shared<const std::string>(std::move(entries));
}

std::shared_ptr<const std::string> KeptEntries::take(std::uint32_t folder)
{
    const std::lock_guard lock(mutex_);
    const auto found = kept_.find(folder);
    if (found == kept_.end())
        return nullptr;
    // Moved out first, since erase() destroys the map's own pointer.
    auto entries = std::move(found->second);
    kept_.erase(found);
    used_ -= entries->size();
    return entries;
}

} // namespace lw
