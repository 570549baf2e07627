#pragma once

#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>

#include "print/page_surface.h"

namespace lw {

// Pages painted straight into a PDF at 600 dots per inch: each page is written out when
// the next begins, so memory does not grow with the number of pages. The origin is the
// corner of the sheet; the whole sheet is printable.
class PdfPageSink final : public PageSurface {
public:
    PdfPageSink(QIODevice* device, const QPageSize& paper, bool landscape);
    ~PdfPageSink() override;

    PageMetrics metrics() const override { return sheetMetrics(paper_, landscape_); }
    // The sheet of such a PDF, known before one is made. The window lays its listings out
    // on it too when no printer is installed, so they come out as the PDF's.
    static PageMetrics sheetMetrics(const QPageSize& paper, bool landscape);
    QPainter& beginPage() override;
    void endPage() override {}
    // Completes the file. Returns false when the writer could not write it.
    bool finish();

    static constexpr int kDotsPerInch = 600;

private:
    QPageSize paper_;
    bool landscape_;
    QPdfWriter writer_;
    QPainter painter_;
    bool started_ = false;
};

} // namespace lw
