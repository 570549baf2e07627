#include "print/painter_canvas.h"

#include <QFontDatabase>

#include "platform/text_layout.h"
#include "print/print_layout.h"

namespace lw {

QString displayText(const std::string& text)
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

QString installedFamilyOrFallback(const std::string& family)
{
    const QString wanted = QString::fromStdString(family);
    if (!wanted.trimmed().isEmpty() && QFontDatabase::hasFamily(wanted))
        return wanted;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

PainterCanvas::PainterCanvas(PageSurface& surface) : surface_(surface), metrics_(surface.metrics()) {}

PainterCanvas::~PainterCanvas()
{
    finish();
}

void PainterCanvas::setFont(const std::string& family, int pointSize)
{
    font_ = QFont(installedFamilyOrFallback(family));
    // Sized in pixels of the page's device, so a page recorded on one device and played
    // on another keeps the size it was measured with.
    font_.setPixelSize(static_cast<int>(roundHalfEven(static_cast<std::int64_t>(pointSize) * metrics_.dpiY, 72)));
    font_.setHintingPreference(QFont::PreferNoHinting);
    // Names are shown character by character: no ligatures, no kerning.
    font_.setStyleStrategy(QFont::PreferNoShaping);
    font_.setKerning(false);
    applyFont();
}

void PainterCanvas::setBold(bool bold)
{
    if (bold == bold_ && fontMetrics_)
        return;
    bold_ = bold;
    applyFont();
}

void PainterCanvas::applyFont()
{
    font_.setBold(bold_);
    fontMetrics_.emplace(font_);
    if (pageOpen_)
        painter_->setFont(font_);
}

int PainterCanvas::textWidth(const std::string& text)
{
    return fontMetrics_->horizontalAdvance(displayText(text));
}

int PainterCanvas::textHeight(const std::string&)
{
    return fontMetrics_->height();
}

QPainter& PainterCanvas::painter()
{
    if (!pageOpen_) {
        painter_ = &surface_.beginPage();
        painter_->setFont(font_);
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
    painter().drawText(x, y + fontMetrics_->ascent(), displayText(text));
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
