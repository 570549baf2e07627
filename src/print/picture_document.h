#pragma once

#include <QPicture>
#include <memory>
#include <vector>

#include "print/page_surface.h"

namespace lw {

// A document of recorded pages laid out against a device's metrics, kept for the preview
// and for printing: each page a picture played back onto whatever device shows or prints
// it, its coordinates measured from the corner of the sheet.
class PictureDocument final : public PageSurface {
public:
    explicit PictureDocument(const PageMetrics& metrics);

    PageMetrics metrics() const override { return metrics_; }
    QPainter& beginPage() override;
    void endPage() override;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Plays page `index` (0-based) onto `painter`, one recorded pixel on one pixel of the
    // painter's coordinates.
    void playPage(int index, QPainter& painter) const;

private:
    PageMetrics metrics_;
    std::vector<std::unique_ptr<QPicture>> pages_;
    QPainter painter_;
};

// The metrics of a sheet when no printer is installed: the screen's resolution and a
// page of 8.5 by 11 inches with no unprintable margin.
PageMetrics screenPageMetrics(int screenDpi);

} // namespace lw
