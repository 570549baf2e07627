#include "print/painter_canvas.h"

#include "platform/text_layout.h"

namespace lw {

PainterCanvas::PainterCanvas(PageSurface& surface) : surface_(surface), metrics_(surface.metrics()) {}

PainterCanvas::~PainterCanvas()
{
    finish();
}

void PainterCanvas::setFont(const std::string& family, int pointSize)
{
    font_.set(family, pointSize, metrics_.dpiY);
    if (pageOpen_)
        painter_->setFont(font_.font());
}

void PainterCanvas::setBold(bool bold)
{
    const bool changes = bold != font_.bold() || !font_.isSet();
    font_.setBold(bold);
    if (changes && pageOpen_)
        painter_->setFont(font_.font());
}

QPainter& PainterCanvas::painter()
{
    if (!pageOpen_) {
        painter_ = &surface_.beginPage();
        painter_->setFont(font_.font());
        painter_->setPen(Qt::black);
        painter_->setBrush(Qt::NoBrush);
        pageOpen_ = true;
        ++pageCount_;
    }
    return *painter_;
}

void PainterCanvas::drawText(int x, int y, const std::string& text)
{
    // Blank texts (an attribute column with no letters) leave no mark: not drawing them
    // spares the page a text object for every such row.
    if (!hasNonBlank(text))
        return;
    painter().drawText(x, y + font_.ascent(), displayText(text));
}

void PainterCanvas::fillRect(int left, int top, int right, int bottom, std::uint32_t rgb)
{
    painter().fillRect(QRect(left, top, right - left, bottom - top), QColor(QRgb(rgb)));
}

void PainterCanvas::newPage()
{
    if (pageOpen_) {
        surface_.endPage();
        pageOpen_ = false;
        painter_ = nullptr;
    }
}

void PainterCanvas::finish()
{
    newPage();
}

} // namespace lw
