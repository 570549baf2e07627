#include "scan/folder_warmers.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "platform/directory_entries.h"

namespace lw {
namespace {

// Folders found and not yet read are held as paths; past this many the rest are left to
// the walk, so a tree of millions of folders costs no more memory here than a small one.
constexpr std::size_t kMostPending = 16384;

} // namespace

FolderWarmers::FolderWarmers(unsigned threads, int levels, bool includeHidden)
    : threadCount_(threads), levels_(levels), includeHidden_(includeHidden)
{
}

FolderWarmers::~FolderWarmers()
{
    stop();
    for (auto& thread : threads_)
        thread.join();
}

void FolderWarmers::start(const std::string& startFolder)
{
    if (!threads_.empty() || threadCount_ == 0)
        return;
    pending_.push_back({startFolder, 0});
    working_ = threadCount_;
    for (unsigned i = 0; i < threadCount_; ++i)
        threads_.emplace_back([this] { work(); });
}

void FolderWarmers::waitUntilDone()
{
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return working_ == 0; });
}

void FolderWarmers::stop()
{
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
}

void FolderWarmers::work()
{
    std::vector<Pending> found;
    std::unique_lock lock(mutex_);
    while (true) {
        // Done when nothing is left and no thread can find more.
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty() || busy_ == 0; });
        if (stopping_ || pending_.empty()) {
            --working_;
            wake_.notify_all();
            return;
        }
        const Pending folder = std::move(pending_.back());
        pending_.pop_back();
        ++busy_;
        lock.unlock();
        found.clear();
        read(folder, found);
        lock.lock();
        --busy_;
        const std::size_t room = kMostPending > pending_.size() ? kMostPending - pending_.size() : 0;
        // The first subfolder found goes last, to be taken first.
        const auto take = std::min(room, found.size());
        for (std::size_t i = take; i-- > 0;)
            pending_.push_back(std::move(found[i]));
        wake_.notify_all();
    }
}

void FolderWarmers::read(const Pending& folder, std::vector<Pending>& found)
{
    const int descriptor = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    const bool descend = levels_ == 0 || folder.depth + 1 < levels_;
    DirectoryEntries entries(descriptor, false);
    while (const auto* entry = entries.next()) {
        if (stopping_)
            break;
        if (!descend || entry->d_type != DT_DIR || isSelfOrParent(entry->d_name) || (entry->d_name[0] == '.' && !includeHidden_))
            continue;
        std::string path = folder.path;
        if (path.back() != '/')
            path += '/';
        found.push_back({path + entry->d_name, folder.depth + 1});
    }
    ::close(descriptor);
    ++foldersRead_;
}

} // namespace lw
