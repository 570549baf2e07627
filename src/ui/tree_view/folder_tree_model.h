#pragma once

#include <QByteArray>
#include <QCollator>
#include <functional>
#include <memory>
#include <vector>

#include "ui/tree_view/node_tree_model.h"

namespace lw {

// An item of the main window's folder tree: the virtual root and "Computer", a place or a
// folder, the folders below it once read.
struct FolderTreeNode : TreeNode<FolderTreeNode> {
    enum class Kind { Root, Computer, Place, Folder };
    Kind kind = Kind::Folder;
    QString name;    // as shown
    QByteArray path; // the file system's bytes; empty for the virtual items
    bool populated = false;

    int shownRows() const { return static_cast<int>(children.size()); }
};

// The folder tree of the main window. Its one top item is a virtual "Computer" without a
// path, holding the home folder, the file system root "/" and the mounted volumes; below
// them the real folders, read when an item is first expanded. Hidden folders (names
// beginning with ".") appear only while showHidden is on, and a veto can refuse items by
// their display name before they are added.
//
// Paths are the bytes the file system gives, valid UTF-8 or not: a name that cannot be
// decoded is shown with the replacement character, while its item keeps the bytes (PathRole)
// that the listings use.
class FolderTreeModel : public NodeTreeModel<FolderTreeNode> {
    Q_OBJECT
public:
    // Refuses the item with this display name when it returns true.
    using AddVeto = std::function<bool(const QString& displayName)>;
    struct Place {
        QString name;
        QByteArray path;
    };
    // The item's path as a QByteArray; none for the virtual items.
    static constexpr int PathRole = Qt::UserRole;
    // The items under "Computer", read again on every refresh.
    using PlaceSource = std::function<std::vector<Place>()>;

    // Home, "/" and the mounted volumes of this system.
    static std::vector<Place> systemPlaces();

    explicit FolderTreeModel(QObject* parent = nullptr, PlaceSource places = &FolderTreeModel::systemPlaces);
    ~FolderTreeModel() override;

    void setAddVeto(AddVeto veto) { veto_ = std::move(veto); }
    void setShowHidden(bool show);
    bool showHidden() const { return showHidden_; }

    // Re-reads every folder read so far, keeping the items that are still there.
    void refresh();

    // Empty for the virtual items; the root is "/", other folders have no trailing "/".
    QByteArray pathFor(const QModelIndex& index) const;
    // The item of `path` (absolute), reading folders on the way; when part of the path
    // cannot be shown, the deepest item on the way.
    QModelIndex indexForPath(const QByteArray& path);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    using Node = FolderTreeNode;
    std::vector<std::unique_ptr<Node>> readChildren(const Node& folder) const;
    void populate(Node& node);
    void synchronise(Node& node);
    bool lessThan(const Node& a, const Node& b) const;

    PlaceSource places_;
    AddVeto veto_;
    bool showHidden_ = true;
    QCollator collator_;
};

} // namespace lw
