/*
 * Paints one fixed-size cell of a skin chooser: background, scaled picture, thin frame, centred
 * caption and, last, the selection frame over them. The size given to the view and the painted
 * rectangles come from the same constants, so they must change together.
 */
#include "ui/skins/thumbnail_delegate.h"

#include <QImage>
#include <QPainter>

#include "ui/widgets/placed_controls.h"

namespace lw {

QSize ThumbnailDelegate::cellSize()
{
    // The margin counts on both sides: 200 + 2 * 3 = 206 wide and 200 + 20 + 2 * 3 = 226 high.
    return {kThumbnail + 2 * kMargin, kThumbnail + kCaptionHeight + 2 * kMargin};
}

QFont ThumbnailDelegate::captionFont()
{
    return narrowTahomaFont(15);
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return cellSize();
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const QRect picture(option.rect.left() + kMargin, option.rect.top() + kMargin, kThumbnail, kThumbnail);
    const QRect caption(picture.left(), picture.bottom() + 1, kThumbnail, kCaptionHeight);
    // The cell takes the skin's list colours, so its caption reads as the lists' texts do.
    painter->fillRect(picture.united(caption), option.palette.color(QPalette::Base));

    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    if (!image.isNull()) {
        // The longer side fills the square and the other is centred: a 400 x 300 image becomes 200
        // x 150, drawn 25 pixels down.
        const QImage shown = image.scaled(picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawImage(picture.left() + (kThumbnail - shown.width()) / 2, picture.top() + (kThumbnail - shown.height()) / 2, shown);
    }
    painter->setPen(QPen(option.palette.color(QPalette::Text), 1));
    // A one-pixel outline reaches one pixel past its rectangle's width and height, hence the -1.
    painter->drawRect(picture.adjusted(0, 0, -1, -1));

    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setFont(captionFont());
    const int x = picture.left() + kThumbnail / 2 - painter->fontMetrics().horizontalAdvance(text) / 2;
    painter->drawText(QRect(x, caption.top() + 2, kThumbnail, kCaptionHeight - 2), Qt::AlignLeft | Qt::AlignTop, text);

    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 3));
        painter->setBrush(Qt::NoBrush);
        // The three-pixel pen straddles this outline, reaching two pixels outside the picture and
        // so staying within the margin.
        painter->drawRect(picture.united(caption).adjusted(-1, -1, 0, 0));
    }
    painter->restore();
}

} // namespace lw
