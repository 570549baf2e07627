/*
 * Clicks the main window's Preview and Print buttons on a scratch tree and, where pages come out,
 * compares them with the PDF the command line makes from the same stored settings. Typically a
 * test stores settings, lets the command line write its PDF, opens the window on the same settings
 * file and tree, queues answers for the modal windows and then clicks. A click that opens a modal
 * window returns only after that window has closed, so the ModalAnswers must exist before the
 * click and the results are read after it. One test needs no window and checks the sheet measures
 * alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "support/pdf_words.h"
#include "support/print_scene.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/main_window/status_panels.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_window.h"
#include "ui/widgets/radio_group.h"

namespace {

using lw::test::commandOutput;
using lw::test::duringTheRun;
using lw::test::ModalAnswers;
using lw::test::pdfPages;
using lw::test::PrintScene;
using lw::test::quoted;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// The window's printer as a file printer with the command line's sheet, so the window lays
// out the very pages the command line makes.
void printToFile(lw::MainWindow& window, const std::string& pdf)
{
    // This is a reference to the window's own printer, so the settings made here last for the
    // later runs of that window.
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setResolution(600);
}

TEST(PrintCommand, BlankIncludeFilesIsRefusedBeforeAnythingElse)
{
    PrintScene scene(1);
    // With the page header stored as on, a run that got past the blank check would open the header
    // dialog. Only one answer is queued, so that dialog would count as unexpected.
    scene.store({{"PageHeader", "1"}});
    for (const char* button : {"cmdPreview", "cmdPrint"}) {
        // Each button gets a new window, so nothing the first refusal leaves behind can affect the
        // second.
        WindowUnderTest w(scene.settingsFile(), {scene.tree()});
        w.control<QLineEdit>("txtFilespec")->setText("   ");
        QString said;
        ModalAnswers answers({[&](QWidget* modal) {
            said = lw::test::messageBoxText(modal);
            modal->close();
        }});
        w.control<QPushButton>(button)->click();
        EXPECT_EQ(said, "The Include Files box cannot be blank.\n\nIf you have checked the List Directories Only option,\n"
                        "you must still enter *.* in this box or else nothing will be printed.")
            << button;
        // Neither the page header dialog nor a run followed.
        EXPECT_EQ(answers.unexpected(), 0) << button;
        EXPECT_EQ(w.window->statusText(0), "") << button;
        EXPECT_EQ(w.control<QLineEdit>("txtFilespec")->text(), "   ");
    }
}

TEST(PrintCommand, PreviewShowsThePagesTheCommandLinePrints)
{
    PrintScene scene;
    // Sorted by short name with only long names shown: the run falls back to long names.
    scene.store({{"ShortName", "0"}, {"LongName", "1"}, {"SortField", "0"}, {"FontName", PrintScene::kFixedFont}});
    // Both sides lay out the stored font on Letter: the command line by --paper, the window
    // by its printer (printToFile).
    const int expectedPages = pdfPages(scene.commandLinePdf("cli.pdf"));
    // With more than two pages, equal counts say something about the layout; two one-page runs
    // would agree too easily.
    ASSERT_GT(expectedPages, 2);

    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    printToFile(*w.window, scene.output("unused.pdf"));
    // The starting values are ones the expected result cannot have, so an answer that never ran
    // shows up as a failure.
    int pages = -1;
    QString caption;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* preview = qobject_cast<lw::PreviewWindow*>(modal);
        // ASSERT_NE returns from this lambda only, not from the test. The window would then stay
        // open until ModalAnswers closes it when its time is up.
        ASSERT_NE(preview, nullptr);
        preview->preview()->updatePreview();
        pages = preview->preview()->pageCount();
        caption = preview->windowTitle();
        zoom = preview->preview()->zoomMode();
        preview->close();
    }});
    w.control<QPushButton>("cmdPreview")->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(pages, expectedPages);
    EXPECT_EQ(caption, "Listwright - Preview");
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitInView);
    // Stored as 0, the sort field reads 1 after the run: the fallback to long names is written
    // back to the window's controls.
    EXPECT_EQ(w.control<lw::RadioGroup>("grpSortField")->itemIndex(), 1) << "the window shows the sort that ran";
    EXPECT_EQ(w.window->statusText(0), "");
    EXPECT_EQ(w.window->statusText(1), "");
    EXPECT_TRUE(w.control<QPushButton>("cmdPreview")->isEnabled());
}

TEST(PrintCommand, PrintGoesThroughThePrintDialogToTheChosenPrinter)
{
    PrintScene scene;
    scene.store({{"FontName", PrintScene::kFixedFont}});
    const std::string fromCommandLine = scene.commandLinePdf("cli.pdf");
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    const std::string printed = scene.output("printed.pdf");
    printToFile(*w.window, printed);

    int offeredTo = -1;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The dialog's highest page is already the real page count, so the pages are laid out
        // before the dialog opens.
        offeredTo = dialog->maxPage();
        dialog->accept();
    }});
    w.control<QPushButton>("cmdPrint")->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.unexpected(), 0) << "printing opens no preview";
    const int pages = pdfPages(fromCommandLine);
    EXPECT_EQ(offeredTo, pages);
    EXPECT_EQ(pdfPages(printed), pages);
    const std::string text = commandOutput("pdftotext -layout " + quoted(printed) + " -");
    // The scene's 150 files are numbered 0 to 149. Looking for each name catches a lost line that
    // an equal page count would hide.
    for (int i = 0; i < 150; ++i)
        EXPECT_NE(text.find(PrintScene::fileName(i)), std::string::npos) << i;
    EXPECT_NE(text.find("150 files"), std::string::npos) << text;
    // The document's name set on the printer ends up in the PDF's information, which pdfinfo
    // prints.
    EXPECT_EQ(commandOutput("pdfinfo " + quoted(printed)).find("Listwright - Preview") != std::string::npos, true);
    EXPECT_EQ(w.window->statusText(0), "");
}

TEST(PrintCommand, TheWindowsOrientationWinsOverThePrinterSetup)
{
    PrintScene scene(3);
    scene.store({{"Orientation", "1"}, {"Columns", "0"}});
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    printToFile(*w.window, scene.output("printed.pdf"));
    // Set after the window has read its settings, and against them: the printer says portrait, the
    // stored orientation is landscape, and the PDF must come out landscape.
    w.window->printer().setPageOrientation(QPageLayout::Portrait);
    ModalAnswers answers({[](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); }});
    w.control<QPushButton>("cmdPrint")->click();
    ASSERT_EQ(answers.answered(), 1);
    // Letter landscape, in points.
    EXPECT_NE(commandOutput("pdfinfo " + quoted(scene.output("printed.pdf"))).find("792 x 612"), std::string::npos);
}

TEST(PrintCommand, TheSheetIsThePrintersOrThePrintersPaperAsAPdfOfItWouldBe)
{
    lw::test::testApplication();
    QPrinter none(QPrinter::HighResolution);
    none.setOutputFormat(QPrinter::PdfFormat); // and no file: nothing to print on
    none.setPageSize(QPageSize(QPageSize::Letter));
    // With no output file the measures are taken at 600 dpi; the printer with a file further down
    // keeps its own 300.
    const lw::PageMetrics portrait = lw::listingPageMetrics(none, false);
    EXPECT_EQ(portrait.dpiX, 600);
    EXPECT_EQ(portrait.dpiY, 600);
    // The whole sheet counts, with no margin taken off: 11 inches at 600 dpi are 6600 and 8.5
    // inches are 5100. Landscape swaps the two.
    EXPECT_EQ(portrait.pageHeight, 6600);
    EXPECT_EQ(portrait.pageWidth, 5100);
    EXPECT_EQ(portrait.topOffset, 0);
    EXPECT_EQ(lw::listingPageMetrics(none, true).pageHeight, 5100);
    none.setPageSize(QPageSize(QPageSize::A4)); // as Print Setup chooses it
    // 297 / 25.4 * 600 is 7015.7, so a difference of 1 leaves room for rounding.
    EXPECT_NEAR(lw::listingPageMetrics(none, false).pageHeight, 7016, 1); // 297 mm

    TempTree scratch;
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(QString::fromStdString(scratch.path("a4.pdf")));
    file.setPageSize(QPageSize(QPageSize::A4));
    file.setResolution(300);
    const lw::PageMetrics a4 = lw::listingPageMetrics(file, false);
    EXPECT_EQ(a4.dpiY, 300);
    EXPECT_NEAR(a4.pageHeight, 3508, 1); // 297 mm
}

// The preview's pages, shown by the Preview button.
int previewPages(WindowUnderTest& w)
{
    int pages = -1;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* preview = qobject_cast<lw::PreviewWindow*>(modal);
        // A plain test instead of an assertion, so that the close below runs for a wrong window
        // too; the caller then gets -1, which matches no page count.
        if (preview) {
            preview->preview()->updatePreview();
            pages = preview->preview()->pageCount();
        }
        modal->close();
    }});
    w.control<QPushButton>("cmdPreview")->click();
    EXPECT_EQ(answers.answered(), 1);
    return pages;
}

// Without a printer the window lays its pages out on the system's paper, then on the one
// Print Setup chose, each time as --pdf lays out that paper.
TEST(PrintCommand, WithoutAPrinterTheRunTakesTheSystemsPaperThenPrintSetups)
{
    // This comes before the window is made, because the window's printer starts out on the
    // system's paper, as the first check on it shows.
    lw::test::fixSystemPaper("a4");
    PrintScene scene(400);
    scene.store({{"FontName", PrintScene::kFixedFont}});
    // Both sides take the stored font; the system's paper is fixed to A4 above, and Legal is
    // named on each side.
    const int a4Pages = pdfPages(scene.commandLinePdf("a4.pdf", ""));
    const int legalPages = pdfPages(scene.commandLinePdf("legal.pdf", "--paper legal"));
    // Naming A4 must give the same count as naming no paper, which proves that the fixed system
    // paper reached the command line.
    ASSERT_EQ(pdfPages(scene.commandLinePdf("a4-named.pdf", "--paper a4")), a4Pages);
    ASSERT_NE(a4Pages, legalPages) << "the two papers must give pages that tell them apart";

    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    EXPECT_EQ(w.window->printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(previewPages(w), a4Pages);

    {
        // The block ends this helper's life before previewPages makes one of its own for the next
        // window.
        ModalAnswers setup({[](QWidget* dialog) {
            auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("cboPaperSize"));
            ASSERT_NE(paper, nullptr);
            paper->setCurrentIndex(paper->findText(QPageSize(QPageSize::Legal).name()));
            static_cast<QDialog*>(dialog)->accept();
        }});
        w.window->findChild<QAction*>(QStringLiteral("PrintSetup1"))->trigger();
        ASSERT_EQ(setup.answered(), 1);
    }
    // The same window is asked again: the paper chosen in Print Setup must have stayed on its
    // printer.
    EXPECT_EQ(previewPages(w), legalPages);
}

// With fresh settings the stored font is "Arial": the window and the command line both
// draw it in the family the desktop gives for it.
TEST(PrintCommand, FreshSettingsDrawTheWindowAndTheCommandLineInOneFont)
{
    // The command line is given no paper here, so the system's is fixed to Letter, the paper
    // printToFile sets for the window.
    lw::test::fixSystemPaper("letter");
    PrintScene scene;
    const std::string fromCommandLine = scene.commandLinePdf("cli.pdf", "");
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    const std::string printed = scene.output("printed.pdf");
    printToFile(*w.window, printed);
    ModalAnswers answers({[](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); }});
    w.control<QPushButton>("cmdPrint")->click();
    ASSERT_EQ(answers.answered(), 1);

    const std::vector<std::string> fonts = lw::test::pdfFontNames(printed);
    EXPECT_EQ(fonts, lw::test::pdfFontNames(fromCommandLine));
    EXPECT_EQ(pdfPages(printed), pdfPages(fromCommandLine));
    const QString shown = w.control<QComboBox>("cboFont")->currentText();
    // The box must show the family actually drawn, which need not be the stored name.
    EXPECT_TRUE(lw::test::areRegularAndBoldOf(fonts, shown.toStdString()))
        << "the font box names the font the pages use: " << shown.toStdString() << " " << ::testing::PrintToString(fonts);
    // The substitute can be named only where Arial is missing and Liberation Sans is installed; on
    // other desktops the comparisons above have to do.
    if (!QFontDatabase::hasFamily("Arial") && QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_EQ(shown, "Liberation Sans");
    }
}

TEST(PrintCommand, APressOnCancelEndsAPreviewRunWithoutAWindow)
{
    // Many files make the run last long enough for the press to arrive while it is still going.
    PrintScene scene(3000);
    WindowUnderTest w(scene.settingsFile(), {scene.tree()});
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    // No answer is queued, so a preview that opened after all would be counted as unexpected.
    ModalAnswers answers({});
    // The first function starts the run and the second acts while it is under way. The press lands
    // at 93 percent of the panels' width, for example at x = 744 of 800, so it follows the
    // window's size.
    duringTheRun(*w.window, [&] { w.control<QPushButton>("cmdPreview")->click(); },
                 [&] { QTest::mouseClick(w.window->statusPanels(), Qt::LeftButton, {}, QPoint(w.window->statusPanels()->width() * 93 / 100, 12)); });
    EXPECT_EQ(answers.unexpected(), 0) << "a cancelled run shows no preview";
    EXPECT_EQ(w.window->statusText(0), " Preview canceled");
    EXPECT_EQ(w.window->statusText(1), "");
    // Cancelling must also end the running state, not just change the status text.
    EXPECT_FALSE(w.window->runUnderWay());
}

} // namespace
