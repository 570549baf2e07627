#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>

#include <QPrinter>
#include <fcntl.h>
#include <sys/stat.h>

#include "print/painter_canvas.h"
#include "print/pdf_page_sink.h"
#include "print/recording_canvas.h"
#include "support/pdf_words.h"
#include "support/print_scene.h"
#include "support/window_under_test.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_window.h"
#include "ui/printing/printer_setup_dialog.h"
#include "ui/tree_window_fixture.h"
#include "ui/widgets/radio_group.h"

namespace {

using lw::FileTreeModel;
using lw::test::RecordingCanvas;
using lw::test::TreeWindow;
using Strings = std::vector<std::string>;

const lw::PageMetrics kLetter600 {600, 600, 6600, 0, 5100};

// The texts of one page in reading order: line by line from the top, left to right.
Strings readingOrder(const RecordingCanvas& canvas, int page, bool bold)
{
    std::vector<lw::test::DrawnItem> items;
    for (const auto& item : canvas.texts()) {
        if (item.page == page && item.bold == bold)
            items.push_back(item);
    }
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    Strings texts;
    for (const auto& item : items)
        texts.push_back(item.text);
    return texts;
}

// Docs expanded, sorted by size from the largest, the type column hidden, Date Modified
// moved next to the names and the names' column narrowed to 150, so that every column
// fits across a Letter page: 150 + 135 + 80 + 135 + 135 + 45 = 680 of the 714 screen
// pixels between its margins.
void arrange(TreeWindow& w)
{
    w.open();
    w.expand({"Docs"});
    w.control<QCheckBox>("chkType")->click();
    QHeaderView* header = w.window->tree()->header();
    header->moveSection(header->visualIndex(FileTreeModel::ModifiedColumn), 1);
    header->resizeSection(FileTreeModel::NameColumn, 150);
    w.clickHeader(FileTreeModel::SizeColumn);
    w.clickHeader(FileTreeModel::SizeColumn);
}

TEST(PrintTreeViewPages, FollowTheTreeAsShown)
{
    TreeWindow w;
    arrange(w);
    const lw::TreePrintout printout = w.window->printout();
    RecordingCanvas canvas(kLetter600);
    ASSERT_EQ(lw::printTree(printout, canvas), 1);
    EXPECT_EQ(readingOrder(canvas, 1, true),
              (Strings {"Name", "Date Modified", "Size \u25BC", "Date Created", "Date Accessed", "Attr"}));
    // The widths are the screen's: the names' 150 pixels at 96 dpi are 938 at 600, so the
    // next title stands at 283 + 938 + 19.
    EXPECT_EQ(canvas.find("Date Modified").x, 1240);
    Strings names;
    for (const std::string& text : readingOrder(canvas, 1, false)) {
        if (text == "Computer" || text == "Tree" || text == "Docs" || text == "Sub" || text.ends_with(".txt") || text.ends_with(".bin"))
            names.push_back(text);
    }
    EXPECT_EQ(names, (Strings {"Computer", "Tree", "Docs", "Sub", "c.bin", "B.txt", "a.txt"}));
    // On a file's line the cells stand in the columns' order: the date before the size.
    const auto cBin = canvas.find("c.bin");
    const auto size = canvas.find("4.8 MB");
    ASSERT_EQ(size.y, cBin.y);
    const auto date = std::find_if(canvas.items.begin(), canvas.items.end(), [&](const auto& item) {
        return item.y == cBin.y && item.x > cBin.x && item.x < size.x;
    });
    EXPECT_NE(date, canvas.items.end()) << "a date between the name and the size";
    for (const auto& item : canvas.texts())
        EXPECT_EQ(item.text.find("document"), std::string::npos) << "the hidden type column: " << item.text;
    EXPECT_EQ(canvas.find("Type").text, "");

    // Moved, the names' column takes the tree with it.
    QHeaderView* header = w.window->tree()->header();
    header->moveSection(header->visualIndex(FileTreeModel::NameColumn), 2);
    const lw::TreePrintout moved = w.window->printout();
    ASSERT_EQ(moved.columns.size(), 6u);
    EXPECT_EQ(moved.columns[moved.treeColumn].title, "Name");
    EXPECT_EQ(moved.treeColumn, 2u);
}

TEST(PrintTreeViewPages, ShowColumnsOffPrintsTheBareTreeInTheTreesFont)
{
    TreeWindow w;
    w.open();
    w.expand({"Docs"});
    w.control<QComboBox>("cboFont")->setCurrentText("DejaVu Sans");
    w.control<QComboBox>("cboFontSize")->setCurrentText("12");
    w.control<QCheckBox>("chkShowColumns")->click();
    const lw::TreePrintout printout = w.window->printout();
    EXPECT_FALSE(printout.showColumns);
    RecordingCanvas canvas(kLetter600);
    ASSERT_EQ(lw::printTree(printout, canvas), 1);
    EXPECT_EQ(canvas.fontFamily, "DejaVu Sans");
    EXPECT_EQ(canvas.fontPoints, 12);
    EXPECT_EQ(readingOrder(canvas, 1, true), Strings {});
    EXPECT_EQ(readingOrder(canvas, 1, false), (Strings {"Computer", "Tree", "Docs", "Sub", "a.txt", "B.txt", "c.bin", "Page 1"}));
}

// The same pages in a PDF, read back by pdftotext: 150 files make several pages.
TEST(PrintTreeViewPages, InAPdfEachPageHasTheHeaderAndItsNumberWithinTheMargins)
{
    TreeWindow w;
    for (int i = 1; i <= 150; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d.txt", i);
        w.tree.file(std::string("Docs/") + name, "x");
    }
    arrange(w);
    const std::string pdf = w.tree.path("tree.pdf");
    {
        QFile file(QString::fromStdString(pdf));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        lw::PdfPageSink sink(&file, QPageSize(QPageSize::Letter), false);
        lw::PainterCanvas canvas(sink);
        lw::printTree(w.window->printout(), canvas);
        canvas.finish();
        ASSERT_TRUE(sink.finish());
    }
    const lw::test::PdfText text = lw::test::readPdfWords(pdf);
    const int pages = static_cast<int>(text.pageSizes.size());
    ASSERT_GE(pages, 2);
    // Letter is 612 x 792 points; 12 mm is 34.02 points, 15 mm 42.52.
    std::map<int, int> headers, numbers;
    std::vector<std::string> files;
    for (const auto& word : text.words) {
        EXPECT_GE(word.xMin, 34.02 - 0.5) << word.text;
        EXPECT_LE(word.xMax, 612 - 42.52 + 0.5) << word.text;
        EXPECT_GE(word.yMin, 34.02 - 0.5) << word.text;
        EXPECT_LE(word.yMax, 792 - 42.52 + 0.5) << word.text;
        EXPECT_EQ(word.text.find("Type"), std::string::npos);
        if (word.text == "Name")
            ++headers[word.page];
        if (word.text == "Page")
            numbers[word.page] = word.page;
        if (word.text.starts_with("f") && word.text.ends_with(".txt"))
            files.push_back(word.text);
    }
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(headers[page], 1) << "page " << page;
        EXPECT_EQ(numbers[page], page) << "page " << page;
    }
    // Sorted by size from the largest; the 150 files of one byte go by name, backwards.
    ASSERT_EQ(files.size(), 150u);
    EXPECT_EQ(files.front(), "f150.txt");
    EXPECT_EQ(files.back(), "f001.txt");
    EXPECT_TRUE(std::is_sorted(files.rbegin(), files.rend()));
}

// 46 rows fit on one portrait page and need two in landscape: with no printer installed
// the pages are the system's paper, Letter here, and rows of DejaVu Sans at 9 points are
// 17 screen pixels high, 53 to a portrait page and 39 to a landscape one.
TEST(PrintTreeViewPages, PreviewOpensAndANewPrinterSetupLaysThePagesOutAgain)
{
    lw::test::fixSystemPaper("letter");
    TreeWindow w;
    for (int i = 1; i <= 39; ++i)
        w.tree.file("Docs/more" + std::to_string(i) + ".txt");
    w.open();
    w.control<QComboBox>("cboFont")->setCurrentText("DejaVu Sans");
    w.expand({"Docs"});
    ASSERT_EQ(w.window->printout().rows.size(), 46u);
    std::vector<int> pageCounts;
    lw::test::ModalAnswers answers({
        [&](QWidget* modal) {
            auto* preview = qobject_cast<lw::PreviewWindow*>(modal);
            ASSERT_NE(preview, nullptr);
            pageCounts.push_back(preview->preview()->pageCount());
            preview->findChild<QPushButton*>("printerSetupButton")->click();
        },
        [&](QWidget* modal) {
            // A set-up dialog, not a print dialog: it offers OK, never "Print".
            auto* setup = qobject_cast<lw::PrinterSetupDialog*>(modal);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->findChild<QPushButton*>("cmdOK")->text(), "OK");
            auto* orientation = setup->findChild<lw::RadioGroup*>("grpOrientation");
            ASSERT_NE(orientation, nullptr);
            EXPECT_EQ(orientation->itemIndex(), 0);
            orientation->item(1)->click();
            setup->findChild<QPushButton*>("cmdOK")->click();
        },
        [&](QWidget* modal) {
            auto* preview = qobject_cast<lw::PreviewWindow*>(modal);
            ASSERT_NE(preview, nullptr);
            pageCounts.push_back(preview->preview()->pageCount());
            preview->findChild<QPushButton*>("closeButton")->click();
        },
    });
    w.control<QPushButton>("cmdPreview")->click();
    EXPECT_EQ(pageCounts, (std::vector<int> {1, 2}));
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_EQ(answers.unexpected(), 0);
}

// The text pdftotext reads from a PDF, every run of blanks (narrow and no-break ones
// included) made one space.
std::string pdfPlainText(const std::string& pdf)
{
    const QString text = QString::fromStdString(lw::test::commandOutput("pdftotext -raw " + lw::test::quoted(pdf) + " -"));
    QString plain;
    for (const QChar c : text)
        plain += c.isSpace() ? QLatin1Char(' ') : c;
    return plain.simplified().toStdString();
}

// The birth time as the file system tells it, read here without the program: none where
// it keeps none, or answers with the epoch itself.
bool hasBirthTime(const std::string& path)
{
    struct statx info {};
    return ::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) == 0 && (info.stx_mask & STATX_BTIME) &&
           (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0);
}

// The median height of the words pdftotext -bbox finds, in points.
double medianWordHeight(const std::string& pdf)
{
    std::vector<double> heights;
    for (const lw::test::Word& word : lw::test::readPdfWords(pdf).words)
        heights.push_back(word.yMax - word.yMin);
    if (heights.empty())
        return 0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

// All seven columns, sizes in bytes, in Liberation Sans from 8 to 12 points, printed to a
// PDF file on A4 in both orientations. Every printout is in the size chosen, as the words'
// heights in the PDF show (Liberation Sans's line is 1.15 of its size). In landscape every
// title and every value of every row is there whole, as pdftotext reads it; in portrait
// what does not fit ends in "…", and the preview's note advises landscape.
TEST(PrintTreeViewPages, PrintedToAFileInTheChosenSizeEveryColumnsValuesAreWholeInLandscape)
{
    TreeWindow w;
    w.tree.sparseFile("Docs/quarterly-report-final-version.ods", 1'234'567);
    w.open();
    w.expand({"Docs"});
    w.control<QComboBox>("cboFileSizeFormat")->setCurrentIndex(0);
    const lw::test::Texts sizes = w.column(w.expand({"Docs"}), FileTreeModel::SizeColumn);
    ASSERT_TRUE(std::find(sizes.begin(), sizes.end(), "1,234,567") != sizes.end());
    const std::string created = hasBirthTime(w.tree.path("Docs/a.txt")) ? "" : "N/A";
    w.control<QComboBox>("cboFont")->setCurrentText("Liberation Sans");
    ASSERT_EQ(w.window->treeFontName(), "Liberation Sans");
    for (const bool landscape : {false, true}) {
        for (int size = 8; size <= 12; ++size) {
            w.control<QComboBox>("cboFontSize")->setCurrentText(QString::number(size));
            ASSERT_EQ(w.window->treeFontSize(), size);
            const lw::TreePrintout printout = w.window->printout();
            ASSERT_EQ(printout.columns.size(), 7u);
            const std::string pdf = w.tree.path("tree-" + std::to_string(size) + (landscape ? "-landscape.pdf" : ".pdf"));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setPageSize(QPageSize(QPageSize::A4));
            lw::PictureDocument document(lw::listingPageMetrics(printer, landscape));
            lw::TreeFit fit;
            {
                lw::PainterCanvas canvas(document);
                lw::printTree(printout, canvas, &fit);
                canvas.finish();
            }
            ASSERT_TRUE(lw::printPages(printer, document, landscape, 1, document.pageCount(), 1));
            const std::string what = std::to_string(size) + " pt" + (landscape ? " landscape" : " portrait");
            EXPECT_EQ(fit.fontSize, size) << what;
            const double height = medianWordHeight(pdf);
            EXPECT_GT(height, size * 1.0) << what;
            EXPECT_LT(height, size * 1.3) << what;
            if (!landscape) {
                if (fit.shortened) {
                    EXPECT_NE(pdfPlainText(pdf).find("\u2026"), std::string::npos) << what;
                    EXPECT_TRUE(lw::treeFitNote(fit, false).contains(QLatin1String("choose Landscape in Printer Setup"))) << what;
                }
                continue;
            }
            EXPECT_FALSE(fit.shortened) << what;
            const std::string text = pdfPlainText(pdf);
            // By hand: the seven titles, the long name and its size in bytes.
            for (const char* whole : {"Name", "Size", "Type", "Date Modified", "Date Created", "Date Accessed", "Attr",
                                      "quarterly-report-final-version.ods", "1,234,567", "5,000,000", "1,536"})
                EXPECT_NE(text.find(whole), std::string::npos) << what << ": " << whole;
            EXPECT_EQ(text.find("\u2026"), std::string::npos) << what;
            // And every cell of every row as the tree shows it.
            for (const lw::TreePrintRow& row : printout.rows) {
                for (const std::string& cell : row.cells) {
                    const std::string plain = QString::fromStdString(cell).simplified().replace(QChar(0x202F), ' ').toStdString();
                    EXPECT_NE(text.find(plain), std::string::npos) << what << ": " << plain;
                }
            }
            if (!created.empty()) {
                const std::size_t column = 4; // Name, Size, Type, Date Modified, Date Created
                ASSERT_EQ(printout.columns[column].title, "Date Created");
                for (const lw::TreePrintRow& row : printout.rows) {
                    if (row.depth == 3) {
                        EXPECT_EQ(row.cells[column], created) << what << ": a missing birth time prints as the listing prints it";
                    }
                }
            }
        }
    }
}

// The note tells what was shortened, and advises landscape only where it is not chosen yet.
TEST(PrintTreeViewPages, TheFitNoteAdvisesWhatTheOrientationLeavesOpen)
{
    lw::TreeFit whole;
    whole.fontSize = 10;
    EXPECT_EQ(lw::treeFitNote(whole, false), QString());
    lw::TreeFit cut = whole;
    cut.shortened = true;
    const QString portrait = lw::treeFitNote(cut, false);
    const QString landscape = lw::treeFitNote(cut, true);
    for (const QString& note : {portrait, landscape})
        EXPECT_TRUE(note.startsWith(QStringLiteral("The columns are wider than the page at 10 pt"))) << note.toStdString();
    EXPECT_TRUE(portrait.contains(QLatin1String("choose Landscape in Printer Setup"))) << portrait.toStdString();
    EXPECT_FALSE(landscape.contains(QLatin1String("Landscape"))) << landscape.toStdString();
    EXPECT_TRUE(landscape.contains(QLatin1String("smaller font size"))) << landscape.toStdString();
}

TEST(PrintTreeViewPages, TheMainWindowsCommandOpensTheWindowModally)
{
    lw::test::TempTree scratch;
    lw::test::WindowUnderTest main(scratch.path("Tabulist.conf"));
    auto* command = main.control<QPushButton>("cmdPrintTreeView");
    ASSERT_TRUE(command->isEnabled());
    QPointer<QWidget> opened;
    lw::test::ModalAnswers answers({[&](QWidget* modal) {
        opened = modal;
        EXPECT_EQ(modal->objectName(), "frmPrintTreeView");
        EXPECT_EQ(modal->parentWidget(), main.window.get());
        EXPECT_TRUE(modal->isModal());
        modal->close();
    }});
    command->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(opened.isNull()) << "the closed window is freed";
}

} // namespace
