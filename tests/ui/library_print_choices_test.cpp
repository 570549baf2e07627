#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <set>
#include <sstream>

#include "library/library_database.h"
#include "library/library_import.h"
#include "library/library_support.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/library/library_window.h"
#include "ui/widgets/radio_group.h"

namespace {

using lw::test::CatalogueFile;
using lw::test::ModalAnswers;
using lw::test::TempTree;

constexpr int kWaitMs = 20000;

// The median height of the words pdftotext -bbox finds, in points: a face's line is a little
// more than its size (Liberation Sans's 1.15, DejaVu Sans's 1.16).
double medianWordHeight(const lw::test::PdfText& pdf)
{
    std::vector<double> heights;
    for (const lw::test::Word& word : pdf.words)
        heights.push_back(word.yMax - word.yMin);
    if (heights.empty())
        return 0;
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
    return heights[heights.size() / 2];
}

// Whether the first page, rendered by pdftoppm without smoothing (so that text is black on
// white), has the light grey of a shaded line.
bool firstPageHasShading(const std::string& pdf)
{
    const std::string pgm = lw::test::commandOutput("pdftoppm -gray -r 36 -aa no -aaVector no -f 1 -l 1 " + lw::test::quoted(pdf));
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    EXPECT_EQ(magic, "P5") << "pdftoppm gave no page";
    const std::string pixels(std::istreambuf_iterator<char>(in), {});
    const auto grey = std::count_if(pixels.begin(), pixels.end(), [](char pixel) {
        const int value = static_cast<unsigned char>(pixel);
        return value > 180 && value < 230;
    });
    return grey > 100; // a band is thousands of pixels; a stray edge is not
}

// A main window over settings that name a library of two volumes, and its Library window
// searching for every file, printing to a PDF file on Letter.
struct ChoicesScene {
    ChoicesScene()
    {
        lw::test::writeCatalogue(scratch.path("photos.json"), "/media/photos/",
                                 {CatalogueFile("2023/", "beach.jpg", 700), CatalogueFile("2023/", "hills.jpg", 650),
                                  CatalogueFile("2023/", "lake.jpg", 610), CatalogueFile("2023/june/", "old report.doc", 90)});
        lw::test::writeCatalogue(scratch.path("backup.json"), "/media/backup/",
                                 {CatalogueFile("copies/", "beach.jpg", 700), CatalogueFile("copies/", "notes.txt", 40)});
        const std::string library = scratch.path("library.sqlite");
        {
            std::string problem;
            lw::LibraryDatabase db(*lw::libraryLocationFrom(library, problem), [](const std::string&) {});
            lw::importCatalogue(db, scratch.path("photos.json"), "photos", {});
            lw::importCatalogue(db, scratch.path("backup.json"), "backup", {});
        }
        scratch.file("config/Tabulist.conf", "[General]\nLibrary=" + library + "\n");
        scratch.file("tree/a.txt", "a");
        main.emplace(scratch.path("config/Tabulist.conf"), QStringList {QString::fromStdString(scratch.path("tree"))});
        main->window->show();
        main->choose("Library1");
        library_ = main->window->findChild<lw::LibraryWindow*>();
        if (!library_)
            return;
        auto* mask = library_->findChild<QLineEdit*>(QStringLiteral("edtFind"));
        mask->setFocus();
        QTest::keyClicks(mask, QStringLiteral("*"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !library_->searching(); }, kWaitMs));
    }

    lw::LibraryWindow* libraryWindow() const { return library_; }

    // Print in the Library window, the print dialog accepted, into `pdf`.
    void print(const std::string& pdf)
    {
        QPrinter& printer = library_->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setResolution(600);
        ModalAnswers answers({[](QWidget* modal) {
            ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr);
            static_cast<QDialog*>(modal)->accept();
        }});
        library_->findChild<QPushButton*>(QStringLiteral("btnPrintLibrary"))->click();
        EXPECT_EQ(answers.answered(), 1);
    }

    TempTree scratch;
    std::optional<lw::test::WindowUnderTest> main;

private:
    lw::LibraryWindow* library_ = nullptr;
};

struct ChoiceCase {
    const char* name;
    const char* font;
    int points;
    int columnsIndex; // in " Columns ": 1, 2, 4
    bool landscape;
    bool shade;
};

// The Library window prints in the font, size, orientation and shading chosen in the main
// window as they stand at the command, each case changing them in the same two windows; the
// columns chosen leave its rows whole, since a full name takes the line. Every printout holds
// every file found.
TEST(LibraryPrintChoices, ThePrintoutTakesTheMainWindowsFontOrientationColumnsAndShading)
{
    const ChoiceCase cases[] = {
        {"landscape, 9 pt Liberation Sans", "Liberation Sans", 9, 0, true, false},
        {"8 pt DejaVu Sans, shaded", "DejaVu Sans", 8, 0, false, true},
        {"two columns, 12 pt Liberation Sans", "Liberation Sans", 12, 1, false, false},
    };
    // By hand from the catalogues: "[label] /folder/name|size".
    const std::set<std::string> everyFile = {
        "[photos] /media/photos/2023/beach.jpg|700", "[photos] /media/photos/2023/hills.jpg|650",
        "[photos] /media/photos/2023/lake.jpg|610",  "[photos] /media/photos/2023/june/old report.doc|90",
        "[backup] /media/backup/copies/beach.jpg|700", "[backup] /media/backup/copies/notes.txt|40"};

    ChoicesScene scene;
    ASSERT_NE(scene.libraryWindow(), nullptr);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = *scene.main;
        w.control<QComboBox>("cboFont")->setCurrentText(QString::fromLatin1(c.font));
        ASSERT_EQ(w.control<QComboBox>("cboFont")->currentText(), QString::fromLatin1(c.font));
        w.control<QComboBox>("cboFontSize")->setCurrentText(QString::number(c.points));
        w.control<lw::RadioGroup>("grpColumns")->item(c.columnsIndex)->click();
        if (c.columnsIndex == 0)
            w.control<lw::RadioGroup>("grpOrientation")->item(c.landscape ? 1 : 0)->click();
        w.control<QCheckBox>("chkShade")->setChecked(c.shade);

        const std::string pdf = scene.scratch.path(std::string("printed ") + c.name + ".pdf");
        scene.print(pdf);
        const lw::test::PdfText words = lw::test::readPdfWords(pdf);
        ASSERT_FALSE(words.pageSizes.empty());
        const auto [width, height] = words.pageSizes.front();
        if (c.landscape) {
            EXPECT_EQ(width, 792);
            EXPECT_EQ(height, 612);
        } else {
            EXPECT_EQ(width, 612);
            EXPECT_EQ(height, 792);
        }
        const double wordHeight = medianWordHeight(words);
        EXPECT_GT(wordHeight, c.points * 1.08);
        EXPECT_LT(wordHeight, c.points * 1.2);
        EXPECT_TRUE(lw::test::areRegularAndBoldOf(lw::test::pdfFontNames(pdf), c.font))
            << ::testing::PrintToString(lw::test::pdfFontNames(pdf));
        EXPECT_EQ(firstPageHasShading(pdf), c.shade);
        EXPECT_EQ(lw::test::printedListingRows(lw::test::commandOutput("pdftotext -layout " + lw::test::quoted(pdf) + " -")),
                  everyFile);
    }
}

} // namespace
