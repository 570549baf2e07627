/*
 * Builds the folder tree a level at a time, reading a folder only when something asks for it.
 * readChildren turns the places or a folder's subfolders into a list of nodes that are not yet in
 * the tree. Such a list enters the tree in one of two ways: populate puts it into a node read for
 * the first time, and synchronise merges it into a node read before. Both renumber the children
 * before the end call that tells the views, because indexFor builds an index from the stored row.
 * indexForPath walks down from the best place and populates folders as it goes.
 */
#include "ui/tree_view/folder_tree_model.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

#include "platform/subfolder_names.h"
#include "platform/volume_info.h"

namespace lw {

namespace {

// Mounted disks and network shares worth a top-level item: not the root itself (already
// there), not the pseudo file systems, not single files bind-mounted into place.
QList<QStorageInfo> browsableVolumes()
{
    QList<QStorageInfo> volumes;
    QSet<QString> seen;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // A mount point listed more than once gives one item, for the first of its volumes that
        // passes all the tests here.
        if (!volume.isValid() || !volume.isReady() || volume.isRoot() || seen.contains(root))
            continue;
        if (!isBrowsableMount(volume.device().toStdString(), volume.fileSystemType().toStdString(), root.toStdString()))
            continue;
        if (!QFileInfo(root).isDir())
            continue;
        seen.insert(root);
        volumes.append(volume);
    }
    // readChildren keeps places in the order it is given them, so this sort settles the order of
    // the volumes under Computer.
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    return volumes;
}

bool isAtOrBelow(const QByteArray& path, const QByteArray& folder)
{
    // The root needs its own case: adding a slash to it would give "//", which "/data" does not
    // start with.
    if (folder == "/")
        return path.startsWith('/');
    // The added slash stops a mere name prefix from matching: "/data2" is not below "/data", but
    // "/data/2" is.
    return path == folder || path.startsWith(folder + '/');
}

// Invalid bytes become the replacement character; only the shown text loses them.
QString shownName(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace

std::vector<FolderTreeModel::Place> FolderTreeModel::systemPlaces()
{
    std::vector<Place> places = {{tr("Home"), QFile::encodeName(QDir::homePath())}, {QStringLiteral("/"), "/"}};
    for (const QStorageInfo& volume : browsableVolumes())
        places.push_back({volume.displayName(), QFile::encodeName(volume.rootPath())});
    return places;
}

FolderTreeModel::FolderTreeModel(QObject* parent, PlaceSource places)
    : NodeTreeModel(parent), places_(std::move(places))
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true);
    // The base constructor has already given the root its one child, Computer. Computer itself
    // stays unread until a view or indexForPath asks for it.
    root_->populated = true;
}

FolderTreeModel::~FolderTreeModel() = default;

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeFor(index);
    switch (role) {
    case Qt::DisplayRole:
        return node->name;
    case Qt::ToolTipRole:
        return node->path.isEmpty() ? QVariant() : QVariant(shownName(node->path));
    case PathRole:
        return node->path.isEmpty() ? QVariant() : QVariant(node->path);
    case Qt::DecorationRole:
        return iconFor(*node);
    default:
        return {};
    }
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return false;
    const Node* node = nodeFor(parent);
    // A folder not read yet may have subfolders; reading it settles the question.
    return node->populated ? !node->children.empty() : true;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && parent.column() == 0 && !nodeFor(parent)->populated;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    // The check is needed because populate replaces the children outright. A second run would
    // destroy nodes that the views' indexes still point to.
    if (canFetchMore(parent))
        populate(*nodeFor(parent));
}

// Sorting needs a definite answer for names the collator holds equal. Where "Docs" and "docs" tie
// because case is ignored, the path bytes decide and "Docs" comes first.
bool FolderTreeModel::lessThan(const Node& a, const Node& b) const
{
    // Names that differ only in bytes shown alike still get a fixed order.
    const int order = collator_.compare(a.name, b.name);
    return order != 0 ? order < 0 : a.path < b.path;
}

std::vector<std::unique_ptr<FolderTreeModel::Node>> FolderTreeModel::readChildren(const Node& folder) const
{
    std::vector<std::unique_ptr<Node>> children;
    auto add = [&](Node::Kind kind, const QString& name, const QByteArray& path) {
        // Places pass through here as well as folders. A new veto touches items already in the
        // tree only at the next refresh, when synchronise finds them gone from the fresh list.
        if (veto_ && veto_(name))
            return;
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->name = name;
        node->path = path;
        // The parent is set although the node is not among its children yet. The pointer stays
        // good when the list is moved into the tree, since the parent itself does not move.
        node->parent = const_cast<Node*>(&folder);
        children.push_back(std::move(node));
    };
    if (folder.kind == Node::Kind::Computer) {
        for (const Place& place : places_())
            add(Node::Kind::Place, place.name, place.path);
        return children;
    }
    // Read here, not through QDir: Qt leaves out the names it cannot decode.
    const QByteArray prefix = folder.path == "/" ? folder.path : folder.path + '/';
    for (const std::string& name : subfolderNames(folder.path.toStdString(), showHidden_)) {
        const QByteArray bytes = QByteArray::fromStdString(name);
        add(Node::Kind::Folder, shownName(bytes), prefix + bytes);
    }
    std::sort(children.begin(), children.end(), [this](const auto& a, const auto& b) { return lessThan(*a, *b); });
    return children;
}

void FolderTreeModel::populate(Node& node)
{
    auto children = readChildren(node);
    // Set before the test for an empty result, so that a folder without subfolders counts as read:
    // hasChildren then answers false and it is not read again.
    node.populated = true;
    if (children.empty())
        return;
    // The range is inclusive, so three children are announced as rows 0 to 2. An empty list would
    // give 0 to -1, hence the return above.
    beginInsertRows(indexFor(&node), 0, static_cast<int>(children.size()) - 1);
    node.children = std::move(children);
    node.numberChildren();
    endInsertRows();
}

void FolderTreeModel::setShowHidden(bool show)
{
    if (show == showHidden_)
        return;
    showHidden_ = show;
    refresh();
}

void FolderTreeModel::refresh()
{
    // Starting at Computer asks the place source again too, so volumes mounted or removed since
    // then are noticed.
    synchronise(computer());
}

// Items that are still there keep their place (and with it the selection and the expanded
// state); the vanished ones go and the new ones come in at their sorted places.
void FolderTreeModel::synchronise(Node& node)
{
    // A folder not read yet has nothing to merge; its first expansion will read it with the
    // settings of that time.
    if (!node.populated)
        return;
    auto fresh = readChildren(node);
    const QModelIndex parentIndex = indexFor(&node);
    // Items are matched by path and not by name, because different undecodable names can look the
    // same when shown.
    QSet<QByteArray> freshPaths;
    for (const auto& child : fresh)
        freshPaths.insert(child->path);
    // Going from the last row to the first, a removal does not shift the rows still to be checked.
    for (int i = static_cast<int>(node.children.size()) - 1; i >= 0; --i) {
        if (!freshPaths.contains(node.children[static_cast<std::size_t>(i)]->path)) {
            beginRemoveRows(parentIndex, i, i);
            node.children.erase(node.children.begin() + i);
            node.numberChildren();
            endRemoveRows();
        }
    }
    // This relies on the surviving items standing in the same order in both lists. With a, c in
    // the tree and a, b, c read, a matches, b is inserted at row 1, and c then matches at row 2.
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (i < node.children.size() && node.children[i]->path == fresh[i]->path)
            continue;
        beginInsertRows(parentIndex, static_cast<int>(i), static_cast<int>(i));
        node.children.insert(node.children.begin() + static_cast<std::ptrdiff_t>(i), std::move(fresh[i]));
        node.numberChildren();
        endInsertRows();
    }
    // Nodes just inserted are visited too, but they are unread and return at once.
    for (auto& child : node.children)
        synchronise(*child);
}

QByteArray FolderTreeModel::pathFor(const QModelIndex& index) const
{
    return index.isValid() ? nodeFor(index)->path : QByteArray();
}

QModelIndex FolderTreeModel::indexForPath(const QByteArray& path)
{
    Node& places = computer();
    if (!places.populated)
        populate(places);
    // The place that holds the path most closely: the home folder before "/".
    Node* place = nullptr;
    for (const auto& child : places.children) {
        // The strict comparison keeps the first of two places with the same path.
        if (isAtOrBelow(path, child->path) && (!place || child->path.size() > place->path.size()))
            place = child.get();
    }
    if (!place)
        return indexFor(&places);
    Node* node = place;
    // For the place "/data" and the path "/data/a/b" this skips 6 bytes and leaves "a/b"; for "/"
    // it skips only the leading slash. A path equal to the place leaves nothing, and the walk ends
    // on the place.
    const QByteArray rest = path.mid(place->path == "/" ? 1 : place->path.size() + 1);
    for (const QByteArray& part : rest.split('/')) {
        // Empty parts come from doubled or trailing slashes.
        if (part.isEmpty())
            continue;
        if (!node->populated)
            populate(*node);
        const QByteArray wanted = (node->path == "/" ? node->path : node->path + '/') + part;
        const auto found = std::find_if(node->children.begin(), node->children.end(), [&](const auto& child) { return child->path == wanted; });
        // A folder that is hidden, vetoed or gone has no item, so the walk stops at its nearest
        // ancestor in the tree.
        if (found == node->children.end())
            break;
        node = found->get();
    }
    return indexFor(node);
}

} // namespace lw
