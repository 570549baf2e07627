#include "ui/tree_view/file_tree_model.h"

#include <QDateTime>
#include <algorithm>

#include "platform/collation.h"
#include "ui/tree_view/tree_folder_reader.h"
#include "ui/tree_view/tree_order.h"

namespace lw {

// A folder's items made and sorted on the reading thread, handed over whole.
struct FileTreeModel::FolderContents {
    Children children;
    std::size_t folderCount = 0;
    int sortColumn = NameColumn; // the order they were sorted in
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

// Type names of some of a folder's files, read after the folder came in.
struct FileTreeModel::TypeNames {
    struct Name {
        Node* file;
        std::string text;
        std::string key;
    };
    std::vector<Name> names;
    bool last = false;
};

namespace {

const char* const kColumnTitles[] = {QT_TRANSLATE_NOOP("lw::FileTreeModel", "Name"),          QT_TRANSLATE_NOOP("lw::FileTreeModel", "Size"),
                                     QT_TRANSLATE_NOOP("lw::FileTreeModel", "Type"),          QT_TRANSLATE_NOOP("lw::FileTreeModel", "Date Modified"),
                                     QT_TRANSLATE_NOOP("lw::FileTreeModel", "Date Created"),  QT_TRANSLATE_NOOP("lw::FileTreeModel", "Date Accessed"),
                                     QT_TRANSLATE_NOOP("lw::FileTreeModel", "Attr")};

QString fromFileSystem(const std::string& bytes)
{
    // Bytes that are not UTF-8 show as the replacement character; the path keeps them.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string withSlash(std::string folder)
{
    if (!folder.ends_with('/'))
        folder += '/';
    return folder;
}

// Type names are read in batches: the first ones show soon, and the window is told
// seldom enough to stay quick.
constexpr std::size_t kTypeNameBatch = 2000;

} // namespace

FileTreeModel::FileTreeModel(QLocale locale, FolderTreeModel::PlaceSource places, QObject* parent)
    : NodeTreeModel(parent), places_(std::move(places)), locale_(std::move(locale))
{
    root_->read = true;
    root_->folderCount = 1;
    root_->shownCount = 1;
    reader_ = std::make_unique<TreeWorkQueue>();
}

FileTreeModel::~FileTreeModel()
{
    // The reading thread posts to this model and reads its items: it ends first.
    reader_.reset();
}

int FileTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QString FileTreeModel::text(const Node& node, int column) const
{
    if (node.kind != Node::Kind::Folder && node.kind != Node::Kind::File)
        return column == NameColumn ? node.name : QString();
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
    case Qt::DecorationRole:
        return index.column() == NameColumn ? QVariant(iconFor(*node)) : QVariant();
    default:
        return {};
    }
}

QVariant FileTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return tr(kColumnTitles[section]);
    // A first click on a column sorts it ascending; the next one reverses it.
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    return {};
}

Qt::ItemFlags FileTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Views skip asking a file whether it holds anything.
    const Qt::ItemFlags never = nodeFor(index)->kind == Node::Kind::File ? Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | never;
}

bool FileTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return false;
    const Node* node = nodeFor(parent);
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

void FileTreeModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Node* node = nodeFor(parent);
    if (node->kind == Node::Kind::Computer) {
        // The places are known at once: no file system is read for them.
        node->read = true;
        const auto list = places_();
        if (list.empty())
            return;
        beginInsertRows(parent, 0, static_cast<int>(list.size()) - 1);
        for (const auto& place : list) {
            auto child = std::make_unique<Node>();
            child->kind = Node::Kind::Place;
            child->name = place.name;
            child->placePath = place.path.toStdString();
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
    readFolder(*node);
}

QByteArray FileTreeModel::pathFor(const QModelIndex& index) const
{
    const Node* node = nodeFor(index);
    if (node->kind != Node::Kind::Place && node->kind != Node::Kind::Folder && node->kind != Node::Kind::File)
        return {};
    return QByteArray::fromStdString(pathOf(*node));
}

std::string FileTreeModel::pathOf(const Node& node)
{
    if (node.kind == Node::Kind::Place)
        return node.placePath;
    return withSlash(pathOf(*node.parent)) + node.entry.name;
}

// Everything that costs time is done on the reading thread: reading the entries, making
// and sorting the items, and then the type names, which may read the files themselves.
// The window's thread only takes the results in. The items stay where they are made until
// the model goes, so the reading thread may go on reading their names.
void FileTreeModel::readFolder(Node& node)
{
    node.reading = true;
    ++readsUnderWay_;
    Node* folder = &node;
    const std::string path = withSlash(pathOf(node));
    const std::string collationLocale = locale_.name().toStdString();
    const int column = sortColumn_;
    const Qt::SortOrder order = sortOrder_;
    reader_->post([this, folder, path, collationLocale, column, order](const std::atomic<bool>& stopping) {
        const Collation collation(collationLocale, Collation::Case::Ignored);
        TreeFolder opened(path);
        auto entries = opened.read(collation, [&stopping] { return !stopping; });
        auto contents = std::make_shared<FolderContents>();
        contents->children.reserve(entries.size());
        for (TreeEntry& entry : entries) {
            auto child = std::make_unique<Node>();
            child->kind = entry.folder ? Node::Kind::Folder : Node::Kind::File;
            child->entry = std::move(entry);
            child->parent = folder;
            if (child->entry.folder) {
                child->entry.typeName = opened.typeName(child->entry);
                child->entry.typeKey = collation.sortKey(child->entry.typeName);
            }
            contents->children.push_back(std::move(child));
        }
        const auto firstFile =
            std::stable_partition(contents->children.begin(), contents->children.end(), [](const auto& child) { return child->entry.folder; });
        contents->folderCount = static_cast<std::size_t>(firstFile - contents->children.begin());
        sortChildren(contents->children, contents->folderCount, column, order);
        contents->sortColumn = column;
        contents->sortOrder = order;
        // Type names are read in the order the files are shown: the top rows get theirs
        // first, and each batch is one run of rows to show again.
        std::vector<Node*> files;
        for (std::size_t i = contents->folderCount; i < contents->children.size(); ++i)
            files.push_back(contents->children[i].get());
        QMetaObject::invokeMethod(this, [this, folder, contents] { onFolderRead(folder, std::move(*contents)); }, Qt::QueuedConnection);

        auto batch = std::make_shared<TypeNames>();
        for (std::size_t i = 0; i < files.size() && !stopping; ++i) {
            std::string name = opened.typeName(files[i]->entry);
            std::string key = collation.sortKey(name);
            batch->names.push_back({files[i], std::move(name), std::move(key)});
            batch->last = i + 1 == files.size();
            if (batch->names.size() == kTypeNameBatch || batch->last) {
                QMetaObject::invokeMethod(this, [this, folder, batch] { onTypeNamesRead(folder, std::move(*batch)); }, Qt::QueuedConnection);
                batch = std::make_shared<TypeNames>();
            }
        }
        if (files.empty()) {
            batch->last = true;
            QMetaObject::invokeMethod(this, [this, folder, batch] { onTypeNamesRead(folder, std::move(*batch)); }, Qt::QueuedConnection);
        }
    });
}

void FileTreeModel::onFolderRead(Node* node, FolderContents contents)
{
    node->reading = false;
    node->read = true;
    if (contents.sortColumn != sortColumn_ || contents.sortOrder != sortOrder_)
        sortChildren(contents.children, contents.folderCount, sortColumn_, sortOrder_);
    const int shown = static_cast<int>(showFiles_ ? contents.children.size() : contents.folderCount);
    const QModelIndex parentIndex = indexFor(node);
    if (shown > 0)
        beginInsertRows(parentIndex, 0, shown - 1);
    node->children = std::move(contents.children);
    node->folderCount = contents.folderCount;
    node->shownCount = shown;
    if (shown > 0) {
        endInsertRows();
    } else {
        // Nothing to show after all: the views ask again whether it has children.
        Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)});
        Q_EMIT layoutChanged({QPersistentModelIndex(parentIndex)});
    }
    Q_EMIT folderRead(parentIndex);
}

void FileTreeModel::onTypeNamesRead(Node* node, TypeNames names)
{
    for (TypeNames::Name& name : names.names) {
        name.file->entry.typeName = std::move(name.text);
        name.file->entry.typeKey = std::move(name.key);
    }
    const QModelIndex parentIndex = indexFor(node);
    if (!names.names.empty() && node->shownCount > static_cast<int>(node->folderCount)) {
        const auto [first, last] = std::minmax_element(names.names.begin(), names.names.end(),
                                                       [](const auto& a, const auto& b) { return a.file->row < b.file->row; });
        Q_EMIT dataChanged(index(first->file->row, TypeColumn, parentIndex), index(last->file->row, TypeColumn, parentIndex),
                           {Qt::DisplayRole});
    }
    if (!names.last)
        return;
    --readsUnderWay_;
    // Files came in before their type names: sorted by type, they take their places now.
    if (sortColumn_ == TypeColumn) {
        reorder([&] { sortChildren(node->children, node->folderCount, sortColumn_, sortOrder_); }, {QPersistentModelIndex(parentIndex)});
    }
}

void FileTreeModel::sortChildren(Children& children, std::size_t folderCount, int column, Qt::SortOrder order)
{
    const auto sortRange = [&](std::size_t begin, std::size_t end) {
        const auto entryAt = [&](std::size_t i) -> const TreeEntry& { return children[begin + i]->entry; };
        const auto positions = treeOrder(end - begin, entryAt, static_cast<TreeSortKey>(column), order == Qt::DescendingOrder);
        Children sorted;
        sorted.reserve(positions.size());
        for (std::uint32_t from : positions)
            sorted.push_back(std::move(children[begin + from]));
        std::move(sorted.begin(), sorted.end(), children.begin() + static_cast<std::ptrdiff_t>(begin));
    };
    sortRange(0, folderCount);
    sortRange(folderCount, children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->row = static_cast<int>(i);
}

// The same column the other way round: every order is complete, so reversing it is enough.
void FileTreeModel::reverseChildren(Node& node)
{
    auto& children = node.children;
    std::reverse(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(node.folderCount));
    std::reverse(children.begin() + static_cast<std::ptrdiff_t>(node.folderCount), children.end());
    node.numberChildren();
}

// The places keep their order; every folder read so far is sorted, or only reversed.
void FileTreeModel::sortAll(Node& node, bool reverseOnly)
{
    if (node.kind == Node::Kind::Folder || node.kind == Node::Kind::Place) {
        if (reverseOnly)
            reverseChildren(node);
        else
            sortChildren(node.children, node.folderCount, sortColumn_, sortOrder_);
    }
    for (std::size_t i = 0; i < node.folderCount; ++i)
        sortAll(*node.children[i], reverseOnly);
}

// Items that move keep their indexes: selections and expanded folders follow them.
void FileTreeModel::reorder(const std::function<void()>& sortNodes, const QList<QPersistentModelIndex>& parents)
{
    Q_EMIT layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    sortNodes();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.push_back(indexFor(nodeFor(index), index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void FileTreeModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    if (column == sortColumn_ && order == sortOrder_)
        return;
    const bool reverseOnly = column == sortColumn_;
    sortColumn_ = column;
    sortOrder_ = order;
    reorder([this, reverseOnly] { sortAll(*root_, reverseOnly); });
}

void FileTreeModel::setShowFiles(bool show)
{
    if (show == showFiles_)
        return;
    showFiles_ = show;
    showOrHideFiles(*root_);
}

void FileTreeModel::showOrHideFiles(Node& node)
{
    const int wanted = static_cast<int>(showFiles_ ? node.children.size() : node.folderCount);
    if (node.read && wanted != node.shownCount) {
        const QModelIndex parentIndex = indexFor(&node);
        if (wanted > node.shownCount) {
            beginInsertRows(parentIndex, node.shownCount, wanted - 1);
            node.shownCount = wanted;
            endInsertRows();
        } else {
            beginRemoveRows(parentIndex, wanted, node.shownCount - 1);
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
    while (!folders.empty()) {
        const Node* node = folders.back();
        folders.pop_back();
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
