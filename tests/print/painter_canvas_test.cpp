/*
 * Draws and measures text through a canvas over a picture document, then checks the widths and
 * pixels that come out. Text is measured twice, by different names or strings that should look
 * alike, and the widths compared. Drawn pages are played back onto a white image, where ink is
 * looked for at the coordinates given to the drawing calls. The Qt application object comes first
 * in each test, since fonts need one.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "print/listing_family.h"
#include "print/painter_canvas.h"
#include "print/picture_document.h"
#include "support/gui_application.h"

namespace {

using lw::PainterCanvas;
using lw::PictureDocument;

TEST(PainterCanvas, UnknownFontFallsBackAndIsMeasuredWithTheFallback)
{
    lw::test::guiApplication();
    PictureDocument document({600, 600, 6600, 0});
    PainterCanvas canvas(document);
    canvas.setFont("No Such Font Anywhere", 10);
    const QString fallback = lw::listingFamily("No Such Font Anywhere");
    EXPECT_EQ(canvas.fontFamily(), fallback);

    // A canvas that measured with anything but the fallback would give a different width here.
    PainterCanvas same(document);
    same.setFont(fallback.toStdString(), 10);
    EXPECT_EQ(canvas.textWidth("Listwright"), same.textWidth("Listwright"));
    EXPECT_GT(canvas.textWidth("Listwright"), 0);
}

TEST(PainterCanvas, LineBreaksAndInvalidBytesTakeAVisiblePlace)
{
    lw::test::guiApplication();
    // The literal is split before the b because b is a hex digit and would be read as part of the
    // \xBD escape. EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(lw::displayText("a\nb\xff"), QString::fromUtf8("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"));
    PictureDocument document({600, 600, 6600, 0});
    PainterCanvas canvas(document);
    canvas.setFont("DejaVu Sans", 10);
    EXPECT_EQ(canvas.textWidth("a\nb"), canvas.textWidth("a\xEF\xBF\xBD" "b"));
    EXPECT_GT(canvas.textWidth("a\nb"), canvas.textWidth("ab"));
}

// The box of the pixels darker than the shade, or an empty rectangle.
QRect inkBox(const QImage& image, int darkerThan)
{
    // Uniting with a null QRect gives the other one, so the first dark pixel becomes the box. Its
    // right and bottom are the last dark column and row, not one past them.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < darkerThan)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(PainterCanvas, RecordedPagesPlayBackWhereTheyWereDrawn)
{
    lw::test::guiApplication();
    PictureDocument document(lw::screenPageMetrics(100)); // 100 dpi: an 850 x 1100 sheet
    EXPECT_EQ(document.metrics().pageHeight, 1100);
    {
        PainterCanvas canvas(document);
        canvas.setFont("DejaVu Sans", 12);
        canvas.setBold(true);
        const int width = canvas.textWidth("MMMM");
        const int height = canvas.textHeight("MMMM");
        canvas.fillRect(48, 300, 810, 320, 0xCCCCCC);
        canvas.drawText(50, 100, "MMMM");
        canvas.newPage();
        canvas.drawText(50, 50, "second");
        canvas.newPage(); // nothing follows: no third page
        canvas.finish();
        EXPECT_EQ(canvas.pageCount(), 2);

        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        document.playPage(0, painter);
        painter.end();
        // The band covers rows 300 to 319: row 310 is grey (0xCC is 204), while 299 and 320 stay
        // white.
        EXPECT_EQ(page.pixel(400, 310), qRgb(204, 204, 204));
        EXPECT_EQ(page.pixel(400, 299), qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(400, 320), qRgb(255, 255, 255));
        const QRect ink = inkBox(page.copy(0, 0, 850, 290), 128);
        ASSERT_FALSE(ink.isEmpty());
        // The text's box starts at its top-left corner: the glyphs sit inside it.
        EXPECT_GE(ink.left(), 49);
        EXPECT_LE(ink.left(), 53);
        EXPECT_GE(ink.top(), 100);
        EXPECT_LE(ink.right(), 50 + width + 1);
        EXPECT_LE(ink.bottom(), 100 + height);
    }
    // The canvas is destroyed by now, and that added no page after finish.
    EXPECT_EQ(document.pageCount(), 2);
}

} // namespace
