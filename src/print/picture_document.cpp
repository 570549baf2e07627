#include "print/picture_document.h"

#include "print/print_layout.h"

namespace lw {

PictureDocument::PictureDocument(const PageMetrics& metrics) : metrics_(metrics) {}

QPainter& PictureDocument::beginPage()
{
    pages_.push_back(std::make_unique<QPicture>());
    painter_.begin(pages_.back().get());
    return painter_;
}

void PictureDocument::endPage()
{
    painter_.end();
}

void PictureDocument::playPage(int index, QPainter& painter) const
{
    // A picture plays back scaled from its own logical resolution to the device's; undoing
    // that puts every recorded pixel on one pixel of the painter.
    const QPicture& page = *pages_.at(static_cast<std::size_t>(index));
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(static_cast<qreal>(page.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<qreal>(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

PageMetrics screenPageMetrics(int screenDpi)
{
    return {screenDpi, screenDpi, inchesToPixels(1100, screenDpi), 0, inchesToPixels(850, screenDpi)};
}

} // namespace lw
