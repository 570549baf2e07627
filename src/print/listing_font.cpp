#include "print/listing_font.h"

#include "print/listing_family.h"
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

void ListingFont::set(const std::string& family, int pointSize, int dpiY)
{
    font_ = QFont(listingFamily(QString::fromStdString(family)));
    // Sized in pixels of the page's device, so a page recorded on one device and played
    // on another keeps the size it was measured with.
    font_.setPixelSize(static_cast<int>(roundHalfEven(static_cast<std::int64_t>(pointSize) * dpiY, 72)));
    font_.setHintingPreference(QFont::PreferNoHinting);
    // Names are shown character by character: no ligatures, no kerning.
    font_.setStyleStrategy(QFont::PreferNoShaping);
    font_.setKerning(false);
    update();
}

void ListingFont::setBold(bool bold)
{
    if (bold == bold_ && metrics_)
        return;
    bold_ = bold;
    update();
}

void ListingFont::update()
{
    font_.setBold(bold_);
    metrics_.emplace(font_);
}

int ListingFont::width(const std::string& text) const
{
    return metrics_->horizontalAdvance(displayText(text));
}

} // namespace lw
