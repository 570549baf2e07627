#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "print/page_recorder.h"
#include "print/pdf_page_sink.h"
#include "print/pdf_page_thread.h"
#include "recording_canvas.h"
#include "support/gui_application.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"

namespace {

using lw::RecordedPage;
using lw::test::DrawnItem;

// The calls a listing makes around its page breaks: a break right after another (nothing
// drawn between) makes no page, and a style chosen on such an empty page still holds on
// the next one.
void drawThreePageBreaks(lw::Canvas& canvas)
{
    canvas.setFont("DejaVu Sans", 10);
    canvas.setBold(true);
    canvas.drawText(300, 300, "heading");
    canvas.newPage();
    canvas.setBold(false);
    canvas.newPage();
    canvas.fillRect(288, 420, 4860, 540, 0xCCCCCC);
    canvas.drawText(300, 420, "row");
    canvas.newPage();
}

TEST(PageRecorder, ReplayedPagesAreThePagesDrawnDirectly)
{
    lw::test::guiApplication();
    std::vector<RecordedPage> pages;
    lw::PageRecorder recorder({600, 600, 6600, 0}, [&](RecordedPage&& page) { pages.push_back(std::move(page)); });
    drawThreePageBreaks(recorder);
    recorder.finish();
    ASSERT_EQ(pages.size(), 2u);

    lw::test::RecordingCanvas replayed;
    for (const RecordedPage& page : pages)
        lw::replayPage(page, replayed);
    EXPECT_EQ(replayed.fontFamily, "DejaVu Sans");
    EXPECT_EQ(replayed.fontPoints, 10);
    ASSERT_EQ(replayed.items.size(), 5u);
    EXPECT_EQ(replayed.items[0].text, "heading");
    EXPECT_TRUE(replayed.items[0].bold);
    EXPECT_EQ(replayed.items[1].kind, DrawnItem::Kind::PageBreak);
    EXPECT_EQ(replayed.items[2].kind, DrawnItem::Kind::Band);
    EXPECT_EQ(replayed.items[2].bottom, 540);
    EXPECT_EQ(replayed.items[3].text, "row");
    EXPECT_FALSE(replayed.items[3].bold) << "the style chosen on the empty page";
    EXPECT_EQ(replayed.items[3].page, 2);
}

TEST(PdfPageThread, WritesThePagesHandedToItAndReportsAFailedWrite)
{
    lw::test::guiApplication();
    lw::test::TempTree scratch;
    const std::string pdf = scratch.path("pages.pdf");
    const int fd = ::open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    {
        lw::PdfPageThread thread(fd, QPageSize(QPageSize::Letter), false);
        lw::PageRecorder recorder(lw::PdfPageSink::sheetMetrics(QPageSize(QPageSize::Letter), false),
                                  [&](RecordedPage&& page) { thread.add(std::move(page)); });
        // More pages than wait at a time, so the layout has to wait for the writer.
        for (std::size_t page = 0; page < 3 * lw::PdfPageThread::kPagesWaiting; ++page) {
            drawThreePageBreaks(recorder);
            recorder.newPage();
        }
        EXPECT_EQ(thread.finish(), "");
    }
    ::close(fd);
    const auto words = lw::test::readPdfWords(pdf);
    EXPECT_EQ(words.pageSizes.size(), 6 * lw::PdfPageThread::kPagesWaiting);

    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full to fail the writes";
    lw::PdfPageThread failing(full, QPageSize(QPageSize::Letter), false);
    std::size_t handed = 0;
    bool refused = false;
    lw::PageRecorder recorder(lw::PdfPageSink::sheetMetrics(QPageSize(QPageSize::Letter), false), [&](RecordedPage&& page) {
        ++handed;
        refused = refused || !failing.add(std::move(page));
    });
    // The writer gives up at the page it could not write, long before the listing ends.
    for (int page = 0; page < 200 && !refused; ++page)
        drawThreePageBreaks(recorder);
    EXPECT_TRUE(refused);
    EXPECT_LE(handed, lw::PdfPageThread::kPagesWaiting + 3);
    EXPECT_EQ(failing.error(), std::strerror(ENOSPC));
    EXPECT_EQ(failing.finish(), std::strerror(ENOSPC));
    ::close(full);
}

} // namespace
