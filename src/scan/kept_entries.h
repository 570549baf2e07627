#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lw {

// The entries the walk read of each folder, kept for the folder's search so that a folder
// is read once per run, within a bound on their total size: a folder beyond it is read
// again when its turn comes. Safe to use from any thread.
class KeptEntries {
public:
    explicit KeptEntries(std::size_t budget) : budget_(budget) {}

    // Bytes that may still be kept.
    std::size_t room() const;
    // Keeps a folder's entries when they fit.
    void keep(std::uint32_t folder, std::string entries);
    // The folder's entries, handed over once; null when they were not kept.
    std::shared_ptr<const std::string> take(std::uint32_t folder);

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::uint32_t, std::shared_ptr<const std::string>> kept_;
    std::size_t budget_;
    std::size_t used_ = 0;
};

} // namespace lw
