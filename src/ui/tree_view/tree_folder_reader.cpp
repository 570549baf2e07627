/*
 * Lists a folder through one open descriptor and gives such slow work a thread of its own.
 * TreeFolder opens the folder once; read() gathers and ranks its entries, and typeName() later
 * resolves an entry against the same descriptor, so the object has to outlive those lookups.
 * TreeWorkQueue passes jobs through a mutex-guarded deque to a single worker, which runs them in
 * the order they were posted.
 */
#include "ui/tree_view/tree_folder_reader.h"

#include <QMimeDatabase>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/collation.h"
#include "platform/file_search.h"
#include "platform/type_names.h"
#include "scan/file_collection.h"
#include "ui/tree_view/tree_order.h"

namespace lw {

TreeFolder::TreeFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), path_(path.ends_with('/') ? path : path + '/')
{
    // The type stays 0 when the folder cannot be opened or queried.
    struct statfs info {};
    if (descriptor_ >= 0 && ::fstatfs(descriptor_, &info) == 0)
        fileSystemType_ = static_cast<long>(info.f_type);
}

TreeFolder::~TreeFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::vector<TreeEntry> TreeFolder::read(const Collation& collation, const std::function<bool()>& keepGoing)
{
    std::vector<TreeEntry> entries;
    if (descriptor_ < 0)
        return entries;
    SearchCriteria everything;
    everything.includeMasks = parseIncludeMasks("*");
    everything.includeFolders = true;
    everything.needCreatedTime = true;
    SearchFolder folder;
    folder.descriptor = descriptor_;
    folder.path = path_;
    folder.fileSystemType = fileSystemType_;
    // The callback returns true for every entry; stopping early is left to the separate predicate,
    // which without a keepGoing function never asks for it.
    const auto onEntry = [&](const FoundFile& found) {
        TreeEntry entry;
        entry.name.assign(found.name);
        entry.folder = found.folder;
        entry.size = found.folder ? 0 : found.size;
        entry.modified = found.modified;
        entry.accessed = found.accessed;
        entry.created = found.created;
        entry.attributes = makeAttrText(found);
        // With "RA  " the last letter is at 1, so erasing starts at 2. For text that is all blanks
        // the search gives npos, and npos + 1 wraps to 0, which empties it.
        entry.attributes.erase(entry.attributes.find_last_not_of(' ') + 1);
        entry.nameKey = collation.sortKey(entry.name);
        entry.mode = found.mode;
        entry.contentReadable = found.contentReadable;
        entries.push_back(std::move(entry));
        return true;
    };
    // A folder that cannot be read to the end shows what could be read.
    FileSearch(std::move(everything)).search(folder, onEntry, [&keepGoing] { return keepGoing && !keepGoing(); });
    // Ranking waits until the search has ended, so even a partial list has ranks from 0 without
    // gaps.
    rankByName(entries);
    return entries;
}

std::string TreeFolder::typeName(const TreeEntry& entry) const
{
    static const std::string folderType = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment().toStdString();
    if (entry.folder)
        return folderType;
    FoundFile file;
    file.name = entry.name;
    file.folderDescriptor = descriptor_;
    file.mode = entry.mode;
    file.contentReadable = entry.contentReadable;
    return typeNameFor(file);
}

// The thread starts here and uses the other members at once; thread_ is declared last so that they
// are already constructed.
TreeWorkQueue::TreeWorkQueue() : thread_([this] { run(); }) {}

TreeWorkQueue::~TreeWorkQueue()
{
    {
        // Setting the flag under the lock keeps it from falling between the worker's check and its
        // sleep, where the wake-up would be lost and join() would wait forever.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void TreeWorkQueue::post(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TreeWorkQueue::run()
{
    // The window's thread comes first: reading a folder may wait, a click should not.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock is released by now, so post() does not wait for a running job.
        job(stopping_);
    }
}

} // namespace lw
