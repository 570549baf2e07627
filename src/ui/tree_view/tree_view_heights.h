#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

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

// A header of a height set from the tree's font, and never lower than the style needs for
// its titles (a skin's frames and padding take room too); the tree places its rows below it.
class TreeHeader : public QHeaderView {
public:
    explicit TreeHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    void setHeight(int height)
    {
        height_ = height;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        const QSize styled = QHeaderView::sizeHint();
        return {styled.width(), std::max(height_, styled.height())};
    }

private:
    int height_ = 20;
};

} // namespace lw
