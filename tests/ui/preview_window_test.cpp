/*
 * Checks what a recorded three-page document turns into, once as a PDF printed by printPages and
 * once in the preview window. The first test prints into a temporary folder and reads the files
 * back with pdftotext, so it judges the text and its place on the sheet. The second works the
 * preview's own buttons and reads its state back, with a counter in place of real printing. Both
 * call testApplication first, because printers and widgets need the application object.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QPushButton>

#include "print/picture_document.h"
#include "support/pdf_words.h"
#include "support/print_scene.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_window.h"

namespace {

using lw::PictureDocument;

std::string pdfText(const std::string& pdf, const char* mode = "-layout")
{
    // The closing dash makes pdftotext write to standard output instead of a file beside the PDF.
    return lw::test::commandOutput("pdftotext " + std::string(mode) + " " + lw::test::quoted(pdf) + " -");
}

TEST(DocumentPrinting, PlaysTheChosenPagesOncePerCopy)
{
    lw::test::testApplication();
    PictureDocument document({600, 600, 6600, 0});
    lw::test::recordThreePages(document);
    ASSERT_EQ(document.pageCount(), 3);

    lw::test::TempTree scratch;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(scratch.path("all.pdf")));
    ASSERT_TRUE(lw::printPages(printer, document, false, 1, 3, 1));
    const std::string all = pdfText(scratch.path("all.pdf"));
    EXPECT_LT(all.find("sheet1"), all.find("sheet2")) << all;
    EXPECT_LT(all.find("sheet2"), all.find("sheet3"));
    EXPECT_EQ(printer.docName(), QString("Listwright - Preview"));
    // Laid out at 600 dpi, printed at the printer's own: still half an inch from the corner.
    EXPECT_NE(pdfText(scratch.path("all.pdf"), "-bbox").find("<word xMin=\"36.000000\" yMin=\"36."), std::string::npos)
        << pdfText(scratch.path("all.pdf"), "-bbox");

    // The same printer serves again under a new file name. Pages 2 to 3 are asked for, so sheet1
    // must be absent.
    printer.setOutputFileName(QString::fromStdString(scratch.path("range.pdf")));
    ASSERT_TRUE(lw::printPages(printer, document, true, 2, 3, 1));
    const std::string range = pdfText(scratch.path("range.pdf"));
    EXPECT_EQ(range.find("sheet1"), std::string::npos);
    EXPECT_NE(range.find("sheet3"), std::string::npos);
    // The orientation passed to printPages stays set on the printer after the call.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PreviewWindow, OpensFittedAndPagesZoomsAndPrints)
{
    lw::test::testApplication();
    PictureDocument document({600, 600, 6600, 0});
    lw::test::recordThreePages(document);
    QPrinter printer(QPrinter::HighResolution);
    int printed = 0;
    lw::PreviewWindow window(document, printer, [&printed] { ++printed; });
    EXPECT_EQ(window.windowTitle(), QString("Listwright - Preview"));
    window.show();
    window.preview()->updatePreview();
    EXPECT_EQ(window.preview()->pageCount(), 3);
    EXPECT_EQ(window.preview()->zoomMode(), QPrintPreviewWidget::FitInView);

    window.findChild<QPushButton*>("nextPageButton")->click();
    EXPECT_EQ(window.currentPage(), 2);
    window.findChild<QPushButton*>("lastPageButton")->click();
    // On the last page, Next has nowhere to go: the page stays 3 of 3.
    window.findChild<QPushButton*>("nextPageButton")->click();
    EXPECT_EQ(window.currentPage(), 3);

    window.zoomCombo()->setCurrentIndex(window.zoomCombo()->count() - 1);
    // QComboBox emits activated() only for a user's choice, not for an index set from code, so the
    // handler is called directly.
    window.onZoomChosen(window.zoomCombo()->currentIndex());
    EXPECT_DOUBLE_EQ(window.preview()->zoomFactor(), 4.0);
    window.findChild<QPushButton*>("fitWidthButton")->click();
    EXPECT_EQ(window.preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    window.findChild<QPushButton*>("twoPagesButton")->click();
    EXPECT_EQ(window.preview()->viewMode(), QPrintPreviewWidget::FacingPagesView);

    window.printButton()->click();
    EXPECT_EQ(printed, 1);
}

} // namespace
