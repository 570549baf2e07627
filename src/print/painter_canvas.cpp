#include "print/painter_canvas.h"

#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "platform/text_layout.h"

namespace lw {

PainterCanvas::PainterCanvas(PageSurface& surface, bool gatherGlyphRuns)
    : surface_(surface), metrics_(surface.metrics()), gatherGlyphRuns_(gatherGlyphRuns)
{
    if (gatherGlyphRuns_)
        batch_.noteTextIn(&textMap_);
}

void PainterCanvas::useFont()
{
    painter_->setFont(font_.font());
    if (gatherGlyphRuns_)
        batch_.setFont(*painter_, font_.font(), font_.key());
}

PainterCanvas::~PainterCanvas()
{
    finish();
}

void PainterCanvas::setFont(const std::string& family, int pointSize)
{
    font_.set(family, pointSize, metrics_.dpiY);
    if (pageOpen_)
        useFont();
}

void PainterCanvas::setBold(bool bold)
{
    // Worked out before font_ takes the new style, since afterwards the two would always match.
    const bool changes = bold != font_.bold() || !font_.isSet();
    font_.setBold(bold);
    if (changes && pageOpen_)
        useFont();
}

QPainter& PainterCanvas::painter()
{
    if (!pageOpen_) {
        painter_ = &surface_.beginPage();
        useFont();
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
    QPainter& page = painter();
    if (gatherGlyphRuns_) {
        if (batch_.add(page, x, y + font_.ascent(), text))
            return;
        batch_.flush(page);
        drawShaped(page, x, y, text);
        return;
    }
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        page.drawText(x, y + font_.ascent(), displayText(text));
        return;
    }
    // A recorded page keeps the text and its font: it is shaped where it is played.
    page.setFont(font_.shapedFont());
    page.drawText(x, y + font_.ascent(), displayText(text));
    page.setFont(font_.font());
}

void PainterCanvas::drawShaped(QPainter& page, int x, int y, const std::string& text)
{
    // Shaped as a whole, marks on their letters, in the glyphs of each font the text needs,
    // on the baseline the rest of the line keeps.
    const QString shown = displayText(text);
    QTextLayout layout(shown, font_.shapedFont());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    const QPointF origin(x, y + font_.ascent() - line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        page.drawGlyphRun(origin, run);
        textMap_.noteShaped(run, shown);
    }
}

void PainterCanvas::fillRect(int left, int top, int right, int bottom, std::uint32_t rgb)
{
    if (gatherGlyphRuns_ && pageOpen_)
        batch_.flush(*painter_);
    // QColor ignores the alpha bits of a QRgb, so a plain 0xCCCCCC paints an opaque band.
    painter().fillRect(QRect(left, top, right - left, bottom - top), QColor(QRgb(rgb)));
}

void PainterCanvas::newPage()
{
    if (pageOpen_) {
        if (gatherGlyphRuns_)
            batch_.flush(*painter_);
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
