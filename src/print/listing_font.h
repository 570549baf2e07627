#pragma once

#include <QFont>
#include <QFontMetrics>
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
    int width(const std::string& text) const;
    int height() const { return metrics_->height(); }
    int ascent() const { return metrics_->ascent(); }

private:
    void update();

    QFont font_;
    bool bold_ = false;
    std::optional<QFontMetrics> metrics_;
};

// A text as pages show it: invalid UTF-8 and control characters (line breaks in names)
// become the replacement character, so every character of a name takes a visible place.
QString displayText(const std::string& text);

} // namespace lw
