#pragma once

#include <QFont>
#include <QFontMetrics>
#include <optional>

#include "print/canvas.h"
#include "print/page_surface.h"

namespace lw {

// The canvas of real pages: text and bands painted with QPainter onto the pages of a
// surface. A page is begun at its first drawing, so a page that was started but never
// drawn on (the last one, typically) is not made at all.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(PageSurface& surface);
    ~PainterCanvas() override;

    PageMetrics metrics() const override { return metrics_; }
    void setFont(const std::string& family, int pointSize) override;
    void setBold(bool bold) override;
    bool bold() const override { return bold_; }
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void drawText(int x, int y, const std::string& text) override;
    void fillRect(int left, int top, int right, int bottom, std::uint32_t rgb) override;
    void newPage() override;

    // Ends the page being drawn. Nothing may be drawn afterwards.
    void finish();
    int pageCount() const { return pageCount_; }
    // The family the listing font resolved to after any fallback.
    QString fontFamily() const { return font_.family(); }

private:
    QPainter& painter();
    void applyFont();

    PageSurface& surface_;
    PageMetrics metrics_;
    QFont font_;
    bool bold_ = false;
    std::optional<QFontMetrics> fontMetrics_;
    QPainter* painter_ = nullptr; // the page being drawn, if one is
    bool pageOpen_ = false;
    int pageCount_ = 0;
};

// A text as pages show it: invalid UTF-8 and control characters (line breaks in names)
// become the replacement character, so every character of a name takes a visible place.
QString displayText(const std::string& text);

// `family` if it is installed (directly or as a configured alias), else the desktop's
// general fallback font.
QString installedFamilyOrFallback(const std::string& family);

} // namespace lw
