#pragma once

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QIcon>
#include <QString>
#include <memory>
#include <vector>

namespace lw {

// An item of a model's tree: its parent owns it, and it knows its parent and its row, so
// that an index's internal pointer leads to the item and the item back to its index.
template <typename Node>
struct TreeNode {
    Node* parent = nullptr;
    int row = 0; // place among the parent's children, kept up to date on every change
    std::vector<std::unique_ptr<Node>> children;

    void numberChildren()
    {
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
    }
};

// The index, parent and row-count code of the tree models. An invisible root stands for
// the invalid index; its one child is the virtual "Computer" that holds the places.
//
// `Node` derives from TreeNode<Node>, has a `kind` with Root, Computer, Place and Folder
// among its values (any other is a file), a shown `name`, and says with `shownRows()` how
// many of its first children the views see.
template <typename Node>
class NodeTreeModel : public QAbstractItemModel {
public:
    explicit NodeTreeModel(QObject* parent) : QAbstractItemModel(parent), root_(std::make_unique<Node>())
    {
        root_->kind = Node::Kind::Root;
        auto computer = std::make_unique<Node>();
        computer->kind = Node::Kind::Computer;
        computer->name = QCoreApplication::translate("lw::FolderTreeModel", "Computer");
        computer->parent = root_.get();
        root_->children.push_back(std::move(computer));
    }

    QModelIndex computerIndex() const { return index(0, 0); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (row < 0 || column < 0 || column >= columnCount(parent) || parent.column() > 0)
            return {};
        const Node* node = nodeFor(parent);
        if (row >= node->shownRows())
            return {};
        return createIndex(row, column, node->children[static_cast<std::size_t>(row)].get());
    }

    using QObject::parent;
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return {};
        return indexFor(nodeFor(child)->parent);
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Only the first column holds children, as a tree view expects.
        if (parent.column() > 0)
            return 0;
        return nodeFor(parent)->shownRows();
    }

protected:
    Node* nodeFor(const QModelIndex& index) const { return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get(); }

    QModelIndex indexFor(const Node* node, int column = 0) const
    {
        if (!node || node == root_.get())
            return {};
        return createIndex(node->row, column, const_cast<Node*>(node));
    }

    Node& computer() const { return *root_->children.front(); }

    // The shell's icon of an item: the computer, a drive for a place, a folder or a file.
    static QIcon iconFor(const Node& node)
    {
        static const QFileIconProvider icons;
        switch (node.kind) {
        case Node::Kind::Computer:
            return icons.icon(QFileIconProvider::Computer);
        case Node::Kind::Place:
            return icons.icon(QFileIconProvider::Drive);
        case Node::Kind::Root:
        case Node::Kind::Folder:
            return icons.icon(QFileIconProvider::Folder);
        default:
            return icons.icon(QFileIconProvider::File);
        }
    }

    std::unique_ptr<Node> root_;
};

} // namespace lw
