#pragma once

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <unordered_map>
#include <cstdint>
#include <optional>
#include <string>

namespace lw {

// The listing font as every page surface uses it, and its measures: the family that
// listingFamily() gives for the chosen one, sized in pixels of the page's device, each character shown on its
// own (no ligatures, no kerning).
class ListingFont {
public:
    void set(const std::string& family, int pointSize, int dpiY);
    void setBold(bool bold);
    bool bold() const { return bold_; }
    bool isSet() const { return metrics_.has_value(); }

    const QFont& font() const { return font_; }
    // The same font for texts that need shaping: marks that combine, right-to-left scripts.
    const QFont& shapedFont() const { return shaped_; }
    // Tells fonts apart at no cost: the same key is the same family, size and style.
    std::uint64_t key() const { return generation_ * 2 + (bold_ ? 1 : 0); }
    // A text's width is the sum of its characters' advances (nothing is shaped or kerned):
    // each character is measured once per style, printable ASCII from the font's own
    // advances, the advances a PDF page places their glyphs with (print/glyph_run_batch.h),
    // any other character as the painter measures it, fallback font included; a text that
    // needs shaping as a whole, shaped.
    int width(const std::string& text) const;
    int height() const { return metrics_->height(); }
    int ascent() const { return metrics_->ascent(); }

private:
    static constexpr std::size_t kAsciiCharacters = '~' - ' ' + 1;
    using AsciiAdvances = std::array<qreal, kAsciiCharacters>; // 0 where the font lacks the glyph
    static AsciiAdvances asciiAdvances(const QFont& font);
    void update();

    QFont font_;
    QFont shaped_;
    bool bold_ = false;
    std::optional<QFontMetrics> metrics_;
    std::optional<QFontMetricsF> shapedMetrics_;
    AsciiAdvances advances_[2] {}; // regular, bold
    mutable std::unordered_map<char32_t, qreal> otherAdvances_[2];
    std::uint64_t generation_ = 0; // counts the fonts set
};

// A text as pages show it: invalid UTF-8 and control characters (line breaks in names)
// become the replacement character, so every character of a name takes a visible place,
// and accents kept apart from their letters are composed with them (normalization form C).
QString displayText(const std::string& text);

} // namespace lw
