/*
 * Reads a folder into sorted tree entries, names their types, and runs posted jobs one after
 * another on a single background thread. Reading leaves the type name unset, since finding it is a
 * separate call. The queue shares its job list and stop flag with that thread under one mutex, and
 * each job also receives the flag so it can end early.
 */
#include "ui/tree_folder_reader.h"

#include <QMimeDatabase>
#include <sys/resource.h>
#include <unistd.h>

#include "listing/file_collection.h"
#include "platform/collation.h"
#include "platform/file_search.h"
#include "platform/type_names.h"
#include "ui/tree_order.h"

namespace lw {

std::vector<TreeEntry> readTreeFolder(const std::string& folder, const Collation& collation, const std::function<bool()>& keepGoing)
{
    SearchCriteria everything;
    everything.includeMasks = parseIncludeMasks("*");
    everything.includeFolders = true;
    everything.needCreatedTime = true;
    std::vector<TreeEntry> entries;
    bool going = true;
    FileSearch(std::move(everything)).search(folder, [&](const FoundFile& found) {
        // The search cannot be left early; what it still finds costs little once nothing
        // more is done with it.
        if (!going || (keepGoing && !(going = keepGoing())))
            return;
        TreeEntry entry;
        entry.name.assign(found.name);
        entry.folder = found.folder;
        entry.size = found.folder ? 0 : found.size;
        entry.modified = found.modified;
        entry.accessed = found.accessed;
        entry.created = found.created;
        entry.attributes = makeAttrText(found);
        // Cuts the trailing blanks; if there are only blanks, npos + 1 wraps to 0 and the whole
        // text goes.
        entry.attributes.erase(entry.attributes.find_last_not_of(' ') + 1);
        entry.nameKey = collation.sortKey(entry.name);
        entries.push_back(std::move(entry));
    });
    rankByName(entries);
    return entries;
}

std::string treeTypeName(const std::string& folder, const TreeEntry& entry)
{
    static const std::string folderType = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment().toStdString();
    return entry.folder ? folderType : typeNameFor(folder + entry.name);
}

// The thread may enter run() at once, so the mutex, condition, queue and flag must be constructed
// before it.
TreeWorkQueue::TreeWorkQueue() : thread_([this] { run(); }) {}

TreeWorkQueue::~TreeWorkQueue()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot check the flag, miss the wake-up and then sleep
        // through the join.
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
        // Runs outside the lock, so post() and the destructor need not wait for a long job to get
        // the mutex.
        job(stopping_);
    }
}

} // namespace lw
