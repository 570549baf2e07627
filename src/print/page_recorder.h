#pragma once

#include <functional>
#include <vector>

#include "print/canvas.h"
#include "print/listing_font.h"

namespace lw {

// One call made on a canvas, kept to be made again on another.
struct CanvasCall {
    enum class Kind { Font, Bold, Text, Fill };
    Kind kind = Kind::Text;
    int x = 0, y = 0, right = 0, bottom = 0; // a font's point size is kept in x
    std::uint32_t rgb = 0;
    bool bold = false;
    std::string text; // a text to draw, or a font's family
};

// The calls of one page, in their order, ending before its page break.
using RecordedPage = std::vector<CanvasCall>;

// Makes the page's calls on `canvas`, then breaks the page there.
void replayPage(const RecordedPage& page, Canvas& canvas);

// A canvas that measures with the real listing font, as the page's device will, but
// keeps what is drawn as calls, handing each page on at its page break. The pages can
// then be painted elsewhere (on another thread) while the next ones are laid out.
class PageRecorder final : public Canvas {
public:
    using PageDone = std::function<void(RecordedPage&&)>;

    PageRecorder(const PageMetrics& metrics, PageDone pageDone);

    PageMetrics metrics() const override { return metrics_; }
    void setFont(const std::string& family, int pointSize) override;
    void setBold(bool bold) override;
    bool bold() const override { return font_.bold(); }
    int textWidth(const std::string& text) override { return font_.width(text); }
    int textHeight(const std::string&) override { return font_.height(); }
    void drawText(int x, int y, const std::string& text) override;
    void fillRect(int left, int top, int right, int bottom, std::uint32_t rgb) override;
    void newPage() override;

    // Hands on the page being recorded.
    void finish() { newPage(); }

private:
    PageMetrics metrics_;
    PageDone pageDone_;
    ListingFont font_;
    RecordedPage page_;
    bool drawn_ = false; // whether the page holds anything but font changes
};

} // namespace lw
