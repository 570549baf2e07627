#pragma once

#include <cstdint>
#include <string>

namespace lw {

// What the page layout needs to know about the sheet it draws on, in device pixels.
struct PageMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int pageHeight = 0; // physical height of the sheet
    int topOffset = 0;  // unprintable margin at the top of the sheet
    int pageWidth = 0;  // physical width of the sheet
};

// The drawing surface of a printed listing. Positions are device pixels from the sheet's
// top-left corner; text is placed by its top-left corner and drawn without a background,
// so a band filled first stays visible behind it. Texts are UTF-8 as the listing holds
// them (file names may carry invalid bytes); each surface shows and measures them alike.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual PageMetrics metrics() const = 0;

    // The listing font: a family and a size in points, drawn in the family listingFamily()
    // gives for it, which every measure uses too.
    virtual void setFont(const std::string& family, int pointSize) = 0;
    virtual void setBold(bool bold) = 0;
    virtual bool bold() const = 0;

    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;

    virtual void drawText(int x, int y, const std::string& text) = 0;
    // Fills [left, right) x [top, bottom) with a solid colour 0xRRGGBB.
    virtual void fillRect(int left, int top, int right, int bottom, std::uint32_t rgb) = 0;

    // Ends the current page; the next one takes over the font and its style.
    virtual void newPage() = 0;
};

} // namespace lw
