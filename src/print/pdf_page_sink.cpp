/*
 * Sets up a PDF writer and one painter that stays active from the first page to the last. The
 * writer's page layout and the metrics handed to the layout code come from the same function, so
 * positions computed beforehand land where they are painted.
 */
#include "print/pdf_page_sink.h"

#include <QPageLayout>
#include <QPageSize>

namespace lw {
namespace {

QPageLayout sheetLayout(const QPageSize& paper, bool landscape)
{
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

PdfPageSink::PdfPageSink(QIODevice* device, const QPageSize& paper, bool landscape)
    : paper_(paper), landscape_(landscape), writer_(device)
{
    writer_.setResolution(kDotsPerInch);
    writer_.setCreator(QStringLiteral("Listwright"));
    writer_.setTitle(QStringLiteral("Listwright - Preview"));
    writer_.setPageLayout(sheetLayout(paper, landscape));
}

PdfPageSink::~PdfPageSink()
{
    finish();
}

PageMetrics PdfPageSink::sheetMetrics(const QPageSize& paper, bool landscape)
{
    const QRect sheet = sheetLayout(paper, landscape).fullRectPixels(kDotsPerInch);
    return {kDotsPerInch, kDotsPerInch, sheet.height(), 0, sheet.width()};
}

QPainter& PdfPageSink::beginPage()
{
    // Beginning the painter already opens page 1; calling newPage() for it as well would put a
    // blank sheet in front.
    if (!started_) {
        started_ = true;
        painter_.begin(&writer_);
    } else {
        writer_.newPage();
    }
    return painter_;
}

bool PdfPageSink::finish()
{
    if (painter_.isActive())
        return painter_.end();
    return true;
}

} // namespace lw
