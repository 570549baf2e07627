#pragma once

#include <QStyledItemDelegate>

namespace lw {

// Draws one skin preview of the chooser: the picture framed and its caption below it in
// the skin's list colours (Base and Text), and a thick frame in the selection colour when
// it is selected.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    static constexpr int kThumbnail = 200;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kMargin = 3; // room for the selection frame

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QSize cellSize();
    static QFont captionFont();
};

} // namespace lw
