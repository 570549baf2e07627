/*
 * Serves a tree of places, folders and files to Qt views, reading a folder only when its rows are
 * asked for. fetchMore hands the path to a reader under a request number; the answer is queued
 * back to the model's thread, where onFolderRead finds the node by that number and inserts its
 * children. Within a node folders come before files, so hiding the files only shortens the count
 * of rows shown. Sorting moves nodes inside those two halves and then corrects the persistent
 * indexes.
 */
#include "ui/file_tree_model.h"

#include <QDateTime>
#include <QFile>
#include <QFileIconProvider>
#include <algorithm>

#include "ui/tree_folder_reader.h"

namespace lw {

// Model indexes carry a raw pointer to a Node. Each node is owned through a unique_ptr, so its
// address stays the same when the vector around it is sorted or moved, and the indexes keep
// pointing at the right item.
struct FileTreeModel::Node {
    enum class Kind { Root, Computer, Place, Folder, File };
    Kind kind = Kind::Folder;
    QString placeName;   // the virtual items and places; folders and files show entry.name
    std::string path;    // the file system's bytes; empty for the virtual items
    TreeEntry entry;
    Node* parent = nullptr;
    int row = 0;         // place among the parent's children, kept up to date on every change
    // Set once the children are known, even if there are none; nothing here clears it again.
    bool read = false;
    // True from fetchMore until onFolderRead, so that a view asking repeatedly starts only one
    // read.
    bool reading = false;
    std::size_t folderCount = 0; // children[0, folderCount) are folders, the rest files
    int shownCount = 0;          // rows shown: every child, or the folders alone
    std::vector<std::unique_ptr<Node>> children;

    bool holdsEntries() const { return kind == Kind::Computer || kind == Kind::Place || kind == Kind::Folder; }
    // indexFor takes the row from the node without searching the parent, so this must run after
    // every reordering and before new indexes are made.
    void numberChildren()
    {
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
    }
};

namespace {

// headerData picks a title by section number, so the order must be that of the column enumerators.
const char* const kColumnTitles[] = {"Name", "Size", "Type", "Date Modified", "Date Created", "Date Accessed", "Attr"};

// Needs only operator<, so it serves sizes, times and optional times alike; 3 against 5 gives -1.
template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Ties go by name, so that every order is complete and a second click reverses it exactly.
int compareEntries(const TreeEntry& a, const TreeEntry& b, int column)
{
    int order = 0;
    switch (column) {
    case FileTreeModel::SizeColumn:
        order = threeWay(a.size, b.size);
        break;
    case FileTreeModel::TypeColumn:
        order = a.typeKey.compare(b.typeKey);
        break;
    case FileTreeModel::ModifiedColumn:
        order = threeWay(a.modified, b.modified);
        break;
    case FileTreeModel::CreatedColumn:
        order = threeWay(a.created, b.created); // an unknown birth time comes first
        break;
    case FileTreeModel::AccessedColumn:
        order = threeWay(a.accessed, b.accessed);
        break;
    case FileTreeModel::AttributesColumn:
        order = a.attributes.compare(b.attributes);
        break;
    // The name column ends up here: order stays 0 and the comparisons below decide.
    default:
        break;
    }
    if (order == 0)
        order = a.nameKey.compare(b.nameKey);
    // Different names may share one key; the raw bytes then give them a fixed order.
    if (order == 0)
        order = a.name.compare(b.name);
    return order;
}

QString fromFileSystem(const std::string& bytes)
{
    // Bytes that are not UTF-8 show as the replacement character; the path keeps them.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Only a folder path that already ends in a slash is joined as it stands: "/" and "usr" give
// "/usr", "/usr" and "lib" give "/usr/lib".
std::string childPath(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

} // namespace

FileTreeModel::FileTreeModel(QLocale locale, FolderTreeModel::PlaceSource places, QObject* parent)
    : QAbstractItemModel(parent), root_(std::make_unique<Node>()), places_(std::move(places)), locale_(std::move(locale))
{
    root_->kind = Node::Kind::Root;
    // The only child of the root is put in place by hand, with its default row 0 already correct,
    // so the root never needs fetching.
    root_->read = true;
    auto computer = std::make_unique<Node>();
    computer->kind = Node::Kind::Computer;
    computer->placeName = QStringLiteral("Computer");
    computer->parent = root_.get();
    root_->children.push_back(std::move(computer));
    root_->folderCount = 1;
    root_->shownCount = 1;
    // The callback runs on the reading thread and touches no node. It only posts the entries, and
    // the queued call runs on the thread the model lives in, so the tree needs no lock. The lambda
    // is mutable because the entries are moved on, not copied.
    reader_ = std::make_unique<TreeFolderReader>(locale_.name().toStdString(), [this](std::uint64_t request, std::vector<TreeEntry> entries) {
        QMetaObject::invokeMethod(
            this, [this, request, entries = std::move(entries)]() mutable { onFolderRead(request, std::move(entries)); },
            Qt::QueuedConnection);
    });
}

FileTreeModel::~FileTreeModel()
{
    // The reading thread posts to this model: it ends before the model does.
    reader_.reset();
}

QModelIndex FileTreeModel::computerIndex() const
{
    return index(0, 0);
}

FileTreeModel::Node* FileTreeModel::nodeFor(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex FileTreeModel::indexFor(const Node* node, int column) const
{
    // Qt knows the root as the invalid index; nodeFor makes the opposite translation.
    if (!node || node == root_.get())
        return {};
    return createIndex(node->row, column, const_cast<Node*>(node));
}

QModelIndex FileTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const Node* node = nodeFor(parent);
    // The limit is shownCount, not the number of children, so hidden files cannot be reached
    // through an index.
    if (row >= node->shownCount)
        return {};
    return createIndex(row, column, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex FileTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return indexFor(nodeFor(child)->parent);
}

int FileTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return nodeFor(parent)->shownCount;
}

int FileTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QString FileTreeModel::text(const Node& node, int column) const
{
    // The virtual items and places have no file data behind them, so their other columns stay
    // blank.
    if (node.kind != Node::Kind::Folder && node.kind != Node::Kind::File)
        return column == NameColumn ? node.placeName : QString();
    const TreeEntry& e = node.entry;
    const auto dateText = [this](std::time_t seconds) {
        return locale_.toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat);
    };
    switch (column) {
    case NameColumn:
        return fromFileSystem(e.name);
    case SizeColumn:
        return e.folder ? QString() : treeSizeText(e.size, sizeFormat_, locale_);
    case TypeColumn:
        return fromFileSystem(e.typeName);
    case ModifiedColumn:
        return dateText(e.modified);
    case CreatedColumn:
        return e.created ? dateText(*e.created) : QStringLiteral("N/A");
    case AccessedColumn:
        return dateText(e.accessed);
    case AttributesColumn:
        return QString::fromLatin1(e.attributes);
    default:
        return {};
    }
}

QVariant FileTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeFor(index);
    switch (role) {
    case Qt::DisplayRole:
        return text(*node, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case Qt::DecorationRole: {
        if (index.column() != NameColumn)
            return {};
        // Created at the first request for an icon and kept, since views call data very often.
        static const QFileIconProvider icons;
        switch (node->kind) {
        case Node::Kind::Computer:
            return icons.icon(QFileIconProvider::Computer);
        case Node::Kind::Place:
            return icons.icon(QFileIconProvider::Drive);
        case Node::Kind::File:
            return icons.icon(QFileIconProvider::File);
        default:
            return icons.icon(QFileIconProvider::Folder);
        }
    }
    default:
        return {};
    }
}

QVariant FileTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kColumnTitles[section]);
    // A first click on a column sorts it ascending; the next one reverses it.
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    return {};
}

Qt::ItemFlags FileTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool FileTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return false;
    const Node* node = nodeFor(parent);
    // Files end here. The root must be let through separately, as holdsEntries leaves it out.
    if (!node->holdsEntries() && node->kind != Node::Kind::Root)
        return false;
    // A folder not read yet may hold something; reading it settles the question.
    return node->read ? node->shownCount > 0 : true;
}

bool FileTreeModel::canFetchMore(const QModelIndex& parent) const
{
    if (!parent.isValid() || parent.column() != 0)
        return false;
    const Node* node = nodeFor(parent);
    return node->holdsEntries() && !node->read && !node->reading;
}

// Fills the computer item before returning, but for a place or folder it only starts the read;
// those rows arrive later through onFolderRead.
void FileTreeModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Node* node = nodeFor(parent);
    if (node->kind == Node::Kind::Computer) {
        // The places are known at once: no file system is read for them.
        node->read = true;
        const auto list = places_();
        // The item is already marked as read, so an empty list is not asked for again.
        if (list.empty())
            return;
        // The last row is inclusive: three places announce rows 0 to 2.
        beginInsertRows(parent, 0, static_cast<int>(list.size()) - 1);
        for (const auto& place : list) {
            auto child = std::make_unique<Node>();
            child->kind = Node::Kind::Place;
            child->placeName = place.name;
            child->path = QFile::encodeName(place.path).toStdString();
            child->entry.folder = true;
            child->parent = node;
            node->children.push_back(std::move(child));
        }
        node->numberChildren();
        node->folderCount = node->children.size();
        node->shownCount = static_cast<int>(node->children.size());
        endInsertRows();
        return;
    }
    node->reading = true;
    const std::uint64_t request = nextRequest_++;
    // The raw pointer stays valid while the read is under way, because no code here removes a node
    // from the tree.
    pending_.emplace(request, node);
    // The reader is given a path that ends in a slash: "/usr" goes out as "/usr/", "/" unchanged.
    reader_->read(request, node->path.ends_with('/') ? node->path : node->path + '/');
}

void FileTreeModel::onFolderRead(std::uint64_t request, std::vector<TreeEntry> entries)
{
    const auto found = pending_.find(request);
    // Each number is good for one answer, as its entry is erased below.
    if (found == pending_.end())
        return;
    Node* node = found->second;
    pending_.erase(found);
    node->reading = false;
    node->read = true;

    std::vector<std::unique_ptr<Node>> children;
    children.reserve(entries.size());
    for (TreeEntry& entry : entries) {
        auto child = std::make_unique<Node>();
        child->kind = entry.folder ? Node::Kind::Folder : Node::Kind::File;
        // The path has to be built before the entry is moved away, since it needs the entry's
        // name.
        child->path = childPath(node->path, entry.name);
        child->entry = std::move(entry);
        child->parent = node;
        children.push_back(std::move(child));
    }
    // With 2 folders among 5 entries, folderCount becomes 2; rows 0 to 1 are then announced when
    // files are hidden, rows 0 to 4 when they are shown. Hidden files are still kept as children,
    // so showing them later needs no new read.
    const auto firstFile = std::stable_partition(children.begin(), children.end(), [](const auto& child) { return child->entry.folder; });
    node->folderCount = static_cast<std::size_t>(firstFile - children.begin());
    const int shown = static_cast<int>(showFiles_ ? children.size() : node->folderCount);
    const QModelIndex parentIndex = indexFor(node);
    if (shown > 0)
        beginInsertRows(parentIndex, 0, shown - 1);
    node->children = std::move(children);
    // Sorted before endInsertRows, while the views do not know the rows yet, so no layout signals
    // are needed for it.
    sortChildren(*node);
    node->shownCount = shown;
    if (shown > 0) {
        endInsertRows();
    } else {
        // Nothing to show after all: the views ask again whether it has children.
        Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)});
        Q_EMIT layoutChanged({QPersistentModelIndex(parentIndex)});
    }
    // Sent for an empty folder as well, so whoever waits for this folder learns that the read is
    // over.
    Q_EMIT folderRead(parentIndex);
}

void FileTreeModel::sortChildren(Node& node) const
{
    // Places are left in the order in which places_ listed them.
    if (node.kind != Node::Kind::Folder && node.kind != Node::Kind::Place)
        return;
    const int column = sortColumn_;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const auto less = [column, descending](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
        const int order = compareEntries(a->entry, b->entry, column);
        // Equal entries give false in both directions, as std::sort requires; simply negating the
        // ascending test would break that.
        return descending ? order > 0 : order < 0;
    };
    // The two halves are sorted apart, which keeps folders ahead of files in descending order too.
    const auto firstFile = node.children.begin() + static_cast<std::ptrdiff_t>(node.folderCount);
    std::sort(node.children.begin(), firstFile, less);
    std::sort(firstFile, node.children.end(), less);
    node.numberChildren();
}

void FileTreeModel::sortAll(Node& node) const
{
    sortChildren(node);
    // Files have no children, so going through the folders reaches every node that has something
    // to sort.
    for (std::size_t i = 0; i < node.folderCount; ++i)
        sortAll(*node.children[i]);
}

void FileTreeModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // Remembered because folders read later are sorted by the same column and order in
    // onFolderRead.
    sortColumn_ = column;
    sortOrder_ = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Fetched after layoutAboutToBeChanged, since views may create persistent indexes in answer to
    // that signal.
    const QModelIndexList before = persistentIndexList();
    sortAll(*root_);
    QModelIndexList after;
    after.reserve(before.size());
    // The old indexes have outdated rows, but their pointers still name the right nodes. A node
    // that moved from row 4 to row 0 gets an index with row 0 and its former column. Without this
    // step, selection and expanded folders would stick to row numbers instead of items.
    for (const QModelIndex& index : before)
        after.push_back(indexFor(nodeFor(index), index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileTreeModel::setShowFiles(bool show)
{
    if (show == showFiles_)
        return;
    showFiles_ = show;
    showOrHideFiles(*root_);
}

// Files are the tail of the children, so one unbroken run of rows comes or goes: with 3 folders
// and 4 files, rows 3 to 6.
void FileTreeModel::showOrHideFiles(Node& node)
{
    const int wanted = static_cast<int>(showFiles_ ? node.children.size() : node.folderCount);
    // A folder not read yet is skipped; onFolderRead looks at showFiles_ when its entries arrive.
    if (node.read && wanted != node.shownCount) {
        const QModelIndex parentIndex = indexFor(&node);
        if (wanted > node.shownCount) {
            beginInsertRows(parentIndex, node.shownCount, wanted - 1);
            node.shownCount = wanted;
            endInsertRows();
        } else {
            beginRemoveRows(parentIndex, wanted, node.shownCount - 1);
            // The nodes stay in children; only the count changes, and it must do so between the
            // begin and end calls.
            node.shownCount = wanted;
            endRemoveRows();
        }
    }
    for (std::size_t i = 0; i < node.folderCount; ++i)
        showOrHideFiles(*node.children[i]);
}

void FileTreeModel::setSizeFormat(TreeSizeFormat format)
{
    if (format == sizeFormat_)
        return;
    sizeFormat_ = format;
    // Only the texts change; every folder read so far shows them anew.
    std::vector<const Node*> folders {root_.get()};
    // Walks the tree with a list of folders still to visit instead of recursion; the order of
    // visits does not matter.
    while (!folders.empty()) {
        const Node* node = folders.back();
        folders.pop_back();
        // Folders show no size, so only file rows are reported, and only where files are visible.
        // With 3 folders and 7 rows shown, these are rows 3 to 6.
        if (node->shownCount > static_cast<int>(node->folderCount)) {
            const QModelIndex parentIndex = indexFor(node);
            Q_EMIT dataChanged(index(static_cast<int>(node->folderCount), SizeColumn, parentIndex),
                               index(node->shownCount - 1, SizeColumn, parentIndex), {Qt::DisplayRole});
        }
        for (std::size_t i = 0; i < node->folderCount; ++i)
            folders.push_back(node->children[i].get());
    }
}

} // namespace lw
