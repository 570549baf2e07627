#include "print/listing_font.h"

#include "print/listing_family.h"

#include <QRawFont>
#include <cmath>

#include "print/print_layout.h"

namespace lw {

QString displayText(const std::string& text)
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    bool apart = false;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
        else if (c.unicode() >= 0x0300)
            apart = apart || c.isMark() || (c.unicode() >= 0x1100 && c.unicode() < 0x1200);
    }
    // Names copied from some systems keep their accents apart from their letters: composed,
    // they take the font's own accented letter where it has one.
    return apart ? shown.normalized(QString::NormalizationForm_C) : shown;
}

void ListingFont::set(const std::string& family, int pointSize, int dpiY)
{
    ++generation_;
    font_ = QFont(listingFamily(QString::fromStdString(family)));
    // Sized in pixels of the page's device, so a page recorded on one device and played
    // on another keeps the size it was measured with.
    font_.setPixelSize(static_cast<int>(roundHalfEven(static_cast<std::int64_t>(pointSize) * dpiY, 72)));
    font_.setHintingPreference(QFont::PreferNoHinting);
    // Names are shown character by character: no ligatures, no kerning.
    font_.setStyleStrategy(QFont::PreferNoShaping);
    font_.setKerning(false);
    // Texts that need shaping (accents that combine, scripts written right to left) are
    // shaped, without kerning and, through a letter spacing of 1/64 pixel, without ligatures,
    // so that every character keeps a glyph of its own.
    shaped_ = font_;
    shaped_.setStyleStrategy(QFont::PreferDefault);
    shaped_.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    for (const bool bold : {false, true}) {
        otherAdvances_[bold ? 1 : 0].clear();
        QFont styled = font_;
        styled.setBold(bold);
        advances_[bold ? 1 : 0] = asciiAdvances(styled);
    }
    update();
}

// An advance of 0 means "not known", and width() then asks the font metrics; a failure here
// therefore returns the zeroed table.
ListingFont::AsciiAdvances ListingFont::asciiAdvances(const QFont& font)
{
    AsciiAdvances advances {};
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return advances;
    QString characters;
    for (char c = ' '; c <= '~'; ++c)
        characters += QChar(c);
    const QList<quint32> glyphs = raw.glyphIndexesForString(characters);
    const QList<QPointF> widths = raw.advancesForGlyphIndexes(glyphs);
    if (glyphs.size() != static_cast<qsizetype>(kAsciiCharacters) || widths.size() != glyphs.size())
        return advances;
    // Glyph 0 means the font lacks the character, so its width is left to the metrics.
    for (std::size_t i = 0; i < kAsciiCharacters; ++i)
        advances[i] = glyphs[static_cast<qsizetype>(i)] != 0 ? widths[static_cast<qsizetype>(i)].x() : 0;
    return advances;
}

void ListingFont::setBold(bool bold)
{
    // Before the first update() there are no metrics, so even an unchanged style has to go on.
    if (bold == bold_ && metrics_)
        return;
    bold_ = bold;
    update();
}

void ListingFont::update()
{
    font_.setBold(bold_);
    metrics_.emplace(font_);
    shaped_.setBold(bold_);
    shapedMetrics_.emplace(shaped_);
}

int ListingFont::width(const std::string& text) const
{
    const AsciiAdvances& ascii = advances_[bold_ ? 1 : 0];
    auto& others = otherAdvances_[bold_ ? 1 : 0];
    qreal sum = 0;
    bool measured = true;
    const QString shown = displayText(text);
    for (qsizetype i = 0; i < shown.size() && measured; ++i) {
        char32_t c = shown[i].unicode();
        if (shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(shown[i], shown[i + 1]);
            ++i;
        }
        // Marks that combine with the character before them and scripts written right to
        // left take their width from the whole text.
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing ||
            QChar::direction(c) == QChar::DirR || QChar::direction(c) == QChar::DirAL) {
            measured = false;
            break;
        }
        qreal advance = c >= ' ' && c <= '~' ? ascii[c - ' '] : 0;
        if (advance <= 0) {
            const auto known = others.find(c);
            advance = known != others.end() ? known->second
                                            : others.emplace(c, QFontMetricsF(font_).horizontalAdvance(QString::fromUcs4(&c, 1))).first->second;
        }
        sum += advance;
    }
    return static_cast<int>(std::ceil(measured ? sum : shapedMetrics_->horizontalAdvance(shown)));
}

} // namespace lw
