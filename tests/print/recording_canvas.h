#pragma once

#include <string>
#include <vector>

#include "platform/text_layout.h"
#include "print/canvas.h"

namespace lw::test {

// What a listing drew, in order: texts, shaded bands and page breaks.
struct DrawnItem {
    enum class Kind { Text, Band, PageBreak };
    Kind kind = Kind::Text;
    int page = 1;
    int x = 0; // text: top-left corner; band: left, top, right, bottom
    int y = 0;
    int right = 0;
    int bottom = 0;
    std::string text;
    bool bold = false;
    std::uint32_t rgb = 0;
};

// A canvas with simple fixed font metrics, so that layouts can be checked to the pixel:
// every character (a UTF-8 sequence, or a stray byte) advances by the same width, one for
// the regular and a wider one for the bold style, and every text is `height` high.
class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(PageMetrics metrics = {600, 600, 6600, 0}, int regularAdvance = 50, int boldAdvance = 60,
                             int height = 100)
        : metrics_(metrics), regularAdvance_(regularAdvance), boldAdvance_(boldAdvance), height_(height)
    {
    }

    PageMetrics metrics() const override { return metrics_; }
    void setFont(const std::string& family, int pointSize) override
    {
        fontFamily = family;
        fontPoints = pointSize;
    }
    void setBold(bool bold) override { bold_ = bold; }
    bool bold() const override { return bold_; }
    int textWidth(const std::string& text) override
    {
        return static_cast<int>(characterCount(text)) * (bold_ ? boldAdvance_ : regularAdvance_);
    }
    int textHeight(const std::string&) override { return height_; }
    void drawText(int x, int y, const std::string& text) override
    {
        DrawnItem item;
        item.page = page;
        item.x = x;
        item.y = y;
        item.text = text;
        item.bold = bold_;
        items.push_back(item);
    }
    void fillRect(int left, int top, int right, int bottom, std::uint32_t rgb) override
    {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Band;
        item.page = page;
        item.x = left;
        item.y = top;
        item.right = right;
        item.bottom = bottom;
        item.rgb = rgb;
        items.push_back(item);
    }
    void newPage() override
    {
        DrawnItem item;
        item.kind = DrawnItem::Kind::PageBreak;
        item.page = page;
        items.push_back(item);
        ++page;
    }

    // The texts drawn, without the bands and breaks (empty texts left out).
    std::vector<DrawnItem> texts() const
    {
        std::vector<DrawnItem> out;
        for (const auto& item : items) {
            if (item.kind == DrawnItem::Kind::Text && !item.text.empty())
                out.push_back(item);
        }
        return out;
    }
    std::vector<DrawnItem> bands() const
    {
        std::vector<DrawnItem> out;
        for (const auto& item : items) {
            if (item.kind == DrawnItem::Kind::Band)
                out.push_back(item);
        }
        return out;
    }
    // The first text drawn that equals `text`; a default item with an empty text if none.
    DrawnItem find(const std::string& text) const
    {
        for (const auto& item : items) {
            if (item.kind == DrawnItem::Kind::Text && item.text == text)
                return item;
        }
        return {};
    }

    std::vector<DrawnItem> items;
    int page = 1;
    std::string fontFamily;
    int fontPoints = 0;

private:
    PageMetrics metrics_;
    int regularAdvance_;
    int boldAdvance_;
    int height_;
    bool bold_ = false;
};

} // namespace lw::test
