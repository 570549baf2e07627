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
    painter.drawPicture(0, 0, *pages_.at(static_cast<std::size_t>(index)));
}

PageMetrics screenPageMetrics(int screenDpi)
{
    return {screenDpi, screenDpi, inchesToPixels(1100, screenDpi), 0};
}

} // namespace lw
