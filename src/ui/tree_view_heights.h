#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace lw {

// Rows of one height for the whole tree, set from its font.
class TreeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setRowHeight(int height) { rowHeight_ = height; }
    int rowHeight() const { return rowHeight_; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
    }

private:
    int rowHeight_ = 17;
};

// A header of a height set from the tree's font; the tree places its rows below it.
class TreeHeader : public QHeaderView {
public:
    explicit TreeHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    void setHeight(int height)
    {
        height_ = height;
        updateGeometry();
    }
    QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), height_}; }

private:
    int height_ = 20;
};

} // namespace lw
