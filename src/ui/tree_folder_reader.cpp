#include "ui/tree_folder_reader.h"

#include <QMimeDatabase>

#include "listing/file_collection.h"
#include "platform/collation.h"
#include "platform/file_search.h"
#include "platform/type_names.h"

namespace lw {
namespace {

const std::string& folderTypeName()
{
    static const std::string name = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment().toStdString();
    return name;
}

} // namespace

std::vector<TreeEntry> readTreeFolder(const std::string& folder, const std::string& collationLocale,
                                      const std::function<bool()>& keepGoing)
{
    SearchCriteria everything;
    everything.includeMasks = parseIncludeMasks("*");
    everything.includeFolders = true;
    everything.needCreatedTime = true;
    const Collation collation(collationLocale, Collation::Case::Ignored);
    std::vector<TreeEntry> entries;
    bool going = true;
    FileSearch(std::move(everything)).search(folder, [&](const FoundFile& found) {
        // The search cannot be left early; what it still finds costs little once nothing
        // more is looked up for it.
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
        entry.attributes.erase(entry.attributes.find_last_not_of(' ') + 1);
        entry.typeName = found.folder ? folderTypeName() : typeNameFor(folder + entry.name);
        entry.nameKey = collation.sortKey(entry.name);
        entry.typeKey = collation.sortKey(entry.typeName);
        entries.push_back(std::move(entry));
    });
    return entries;
}

TreeFolderReader::TreeFolderReader(std::string collationLocale, Delivery deliver)
    : collationLocale_(std::move(collationLocale)), deliver_(std::move(deliver)), thread_([this] { run(); })
{
}

TreeFolderReader::~TreeFolderReader()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void TreeFolderReader::read(std::uint64_t request, std::string folder)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({request, std::move(folder)});
    }
    wake_.notify_one();
}

void TreeFolderReader::run()
{
    const auto keepGoing = [this] {
        const std::lock_guard lock(mutex_);
        return !stopping_;
    };
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        auto entries = readTreeFolder(request.folder, collationLocale_, keepGoing);
        if (!keepGoing())
            return;
        deliver_(request.id, std::move(entries));
    }
}

} // namespace lw
