#pragma once

#include <QLocale>
#include <memory>
#include <functional>
#include <vector>

#include "ui/tree_view/file_tree_node.h"
#include "ui/tree_view/folder_tree_model.h"
#include "ui/tree_view/tree_size_text.h"

namespace lw {

class TreeWorkQueue;

// The folder tree of the print tree window: folders and, if wanted, files, with the
// columns a shell shows for them. Its one top item is the virtual "Computer" with the
// places of the main window's tree; folders are read on a thread of their own when first
// expanded and come in when read. Within a folder, folders come before files in either
// sort order, so that hiding the files leaves the folders where they were.
class FileTreeModel : public NodeTreeModel<FileTreeNode> {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, CreatedColumn, AccessedColumn, AttributesColumn, ColumnCount };

    explicit FileTreeModel(QLocale locale = QLocale::system(), FolderTreeModel::PlaceSource places = &FolderTreeModel::systemPlaces,
                           QObject* parent = nullptr);
    ~FileTreeModel() override;

    void setShowFiles(bool show);
    bool showFiles() const { return showFiles_; }
    void setSizeFormat(TreeSizeFormat format);
    TreeSizeFormat sizeFormat() const { return sizeFormat_; }

    // The path of a place, folder or file as the file system's bytes; empty for Computer.
    QByteArray pathFor(const QModelIndex& index) const;
    // True while a folder asked for has not come in yet, type names included.
    bool reading() const { return readsUnderWay_ > 0; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A folder asked for has been read and its entries are in.
    void folderRead(const QModelIndex& folder);

private:
    using Node = FileTreeNode;
    struct FolderContents;
    struct TypeNames;
    using Children = std::vector<std::unique_ptr<Node>>;

    static std::string pathOf(const Node& node);
    static void sortChildren(Children& children, std::size_t folderCount, int column, Qt::SortOrder order);
    void readFolder(Node& node);
    void onFolderRead(Node* node, FolderContents contents);
    void onTypeNamesRead(Node* node, TypeNames names);
    void reorder(const std::function<void()>& sortNodes, const QList<QPersistentModelIndex>& parents = {});
    static void reverseChildren(Node& node);
    void sortAll(Node& node, bool reverseOnly);
    void showOrHideFiles(Node& node);
    QString text(const Node& node, int column) const;

    FolderTreeModel::PlaceSource places_;
    QLocale locale_;
    bool showFiles_ = true;
    TreeSizeFormat sizeFormat_ = TreeSizeFormat::Automatic;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int readsUnderWay_ = 0;
    std::unique_ptr<TreeWorkQueue> reader_; // last: stopped before the nodes go
};

} // namespace lw
