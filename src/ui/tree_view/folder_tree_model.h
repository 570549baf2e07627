#pragma once

#include <QAbstractItemModel>
#include <QCollator>
#include <functional>
#include <memory>
#include <vector>

namespace lw {

// The folder tree of the main window. Its one top item is a virtual "Computer" without a
// path, holding the home folder, the file system root "/" and the mounted volumes; below
// them the real folders, read when an item is first expanded. Hidden folders (names
// beginning with ".") appear only while showHidden is on, and a veto can refuse items by
// their display name before they are added.
//
// Paths are the bytes the file system gives, valid UTF-8 or not: a name that cannot be
// decoded is shown with the replacement character, while its item keeps the bytes (PathRole)
// that the listings use.
class FolderTreeModel : public QAbstractItemModel {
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

    QModelIndex computerIndex() const;
    // Empty for the virtual items; the root is "/", other folders have no trailing "/".
    QByteArray pathFor(const QModelIndex& index) const;
    // The item of `path` (absolute), reading folders on the way; when part of the path
    // cannot be shown, the deepest item on the way.
    QModelIndex indexForPath(const QByteArray& path);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Node;
    Node* nodeFor(const QModelIndex& index) const;
    QModelIndex indexFor(const Node* node) const;
    std::vector<std::unique_ptr<Node>> readChildren(const Node& folder) const;
    void populate(Node& node);
    void synchronise(Node& node);
    bool lessThan(const Node& a, const Node& b) const;

    std::unique_ptr<Node> root_; // invisible; its one child is "Computer"
    PlaceSource places_;
    AddVeto veto_;
    bool showHidden_ = true;
    QCollator collator_;
};

} // namespace lw
