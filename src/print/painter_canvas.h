#pragma once

#include "print/canvas.h"
#include "print/glyph_run_batch.h"
#include "print/listing_font.h"
#include "print/page_surface.h"

namespace lw {

// The canvas of real pages: text and bands painted with QPainter onto the pages of a
// surface. A page is begun at its first drawing, so a page that was started but never
// drawn on (the last one, typically) is not made at all.
class PainterCanvas final : public Canvas {
public:
    // With `gatherGlyphRuns`, plain texts are drawn as glyph runs, a line's texts in one:
    // for a PDF, whose writer keeps the glyphs; a recorded picture keeps texts only.
    explicit PainterCanvas(PageSurface& surface, bool gatherGlyphRuns = false);
    ~PainterCanvas() override;

    PageMetrics metrics() const override { return metrics_; }
    void setFont(const std::string& family, int pointSize) override;
    void setBold(bool bold) override;
    bool bold() const override { return font_.bold(); }
    int textWidth(const std::string& text) override { return font_.width(text); }
    int textHeight(const std::string&) override { return font_.height(); }
    void drawText(int x, int y, const std::string& text) override;
    void fillRect(int left, int top, int right, int bottom, std::uint32_t rgb) override;
    void newPage() override;

    // Ends the page being drawn. Nothing may be drawn afterwards.
    void finish();
    int pageCount() const { return pageCount_; }
    // What the glyphs drawn so far stand for, where they are gathered for a PDF.
    const PdfTextMap& textMap() const { return textMap_; }
    // The family the listing font resolved to after any fallback.
    QString fontFamily() const { return font_.font().family(); }

private:
    QPainter& painter();
    void useFont();
    void drawShaped(QPainter& page, int x, int y, const std::string& text);

    PageSurface& surface_;
    PageMetrics metrics_;
    ListingFont font_;
    QPainter* painter_ = nullptr; // the page being drawn, if one is
    bool pageOpen_ = false;
    bool gatherGlyphRuns_ = false;
    GlyphRunBatch batch_;
    PdfTextMap textMap_;
    int pageCount_ = 0;
};

} // namespace lw
