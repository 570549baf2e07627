/*
 * Drives the library window as a user would, against small library databases built in a temporary
 * folder, and compares what it shows, exports and prints with rows worked out from the catalogue
 * files themselves. A scene writes two catalogues, imports them and opens the window; the tests
 * then type, click or switch tabs and read the widgets by object name. Modal dialogs are answered
 * by scripted steps, which must be in place before the click that opens the first of them.
 * Searches and saves finish through the event loop, so tests wait on a condition before they read
 * results. The saving tests go through the main window instead, with XDG_DATA_HOME pointed at the
 * test's own folder.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <set>

#include "library/library_database.h"
#include "library/library_import.h"
#include "library/library_support.h"
#include "library/library_volume.h"
#include "support/pdf_words.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/library/library_window.h"
#include "ui/printing/preview_window.h"

namespace {

using lw::test::CatalogueFile;
using lw::test::ModalAnswers;
using lw::test::TempTree;

// An upper bound and not a delay: qWaitFor returns as soon as its condition holds, so a generous
// value costs time only when a test is about to fail.
constexpr int kWaitMs = 20000;
// As long as a SHA-256 digest in hexadecimal. Both beach.jpg entries carry it, which is what makes
// them one duplicate group.
const std::string kSameContent(64, 'a');

// Two volumes filed from catalogues written here: one file kept on both by content, one
// name only on the first, and sizes below a thousand so no locale groups their digits.
struct LibraryScene {
    // The order matters: the catalogues must be on disk before the import reads them, and both
    // imports are done before the window is made, so it opens on a library that already holds two
    // volumes.
    LibraryScene()
    {
        lw::test::writeCatalogue(scratch.path("photos.json"), "/media/photos/",
                       {CatalogueFile("", "report.txt", 120), CatalogueFile("2023/", "beach.jpg", 700, CatalogueFile::kDefaultModifiedNs, kSameContent),
                        CatalogueFile("2023/", "hills.jpg", 650), CatalogueFile("2023/june/", "old report.doc", 90)});
        lw::test::writeCatalogue(scratch.path("backup.json"), "/media/backup/",
                       {CatalogueFile("copies/", "beach.jpg", 700, CatalogueFile::kDefaultModifiedNs, kSameContent),
                        CatalogueFile("copies/", "notes.txt", 40)});
        // Filled in by the lookup but not examined here; the dereference below takes for granted
        // that a path in the scratch folder yields a location.
        std::string problem;
        location = *lw::libraryLocationFrom(scratch.path("library.sqlite"), problem);
        lw::LibraryDatabase db(location, [](const std::string&) {});
        lw::importCatalogue(db, scratch.path("photos.json"), "photos", {});
        lw::importCatalogue(db, scratch.path("backup.json"), "backup", {});
        // Must precede the window, since Qt does not allow a widget to be constructed without an
        // application object.
        lw::test::testApplication();
        window = new lw::LibraryWindow(location, nullptr);
        window->show();
    }
    // The body of a destructor runs before the members are destroyed, so the window is gone before
    // the scratch folder that holds its database.
    ~LibraryScene() { delete window; }

    // Finds a control by its Qt object name and type. A wrong name or type is reported as a
    // failure naming the control, and null is returned; EXPECT is used because gtest's ASSERT
    // macros need a function returning void.
    template <typename Control>
    Control* control(const char* name) const
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Full paths of the catalogued files whose name passes `keep`, as the results show them.
    std::set<QString> catalogued(const std::function<bool(const std::string&)>& keep) const
    {
        // A set, because the tests compare which files were found and not their order. For names
        // ending in .jpg it holds three paths: the two beach.jpg files stay apart because their
        // folders differ.
        std::set<QString> paths;
        for (const char* catalogue : {"photos.json", "backup.json"})
            for (const auto& file : lw::test::readCatalogueFiles(scratch.path(catalogue)))
                if (keep(file.name))
                    paths.insert(QString::fromStdString(file.folder + "/" + file.name));
        return paths;
    }

    // Declared first and so destroyed last, after the location that refers into it.
    TempTree scratch;
    lw::LibraryLocation location;
    lw::LibraryWindow* window = nullptr;
};

// The first column of the direct children only, in the order shown, so comparing the list checks
// the order of the tree as well as its content.
QStringList childTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

TEST(LibraryWindow, ListsTheVolumesAndBrowsesTheirFoldersFromTheLibrary)
{
    LibraryScene scene;
    auto* volumes = scene.control<QTreeWidget>("tvVolumes");
    ASSERT_EQ(volumes->topLevelItemCount(), 2);
    QTreeWidgetItem* photos = volumes->topLevelItem(0);
    EXPECT_EQ(photos->text(0), "photos");
    EXPECT_EQ(photos->text(1), "/media/photos/");
    EXPECT_EQ(photos->text(2), "testhost");
    EXPECT_EQ(photos->text(3), "2024-03-14 14:05") << "made, as the files' dates are shown (the suite runs in UTC)";
    EXPECT_EQ(photos->text(4), "4"); // files
    EXPECT_EQ(volumes->topLevelItem(1)->text(0), "backup");

    // Opened, a volume shows its folders and the start folder's files; a folder its own.
    photos->setExpanded(true);
    // The order is part of the check: folders come before files, so 2023 stands ahead of
    // report.txt.
    EXPECT_EQ(childTexts(photos), QStringList({"2023", "report.txt"}));
    QTreeWidgetItem* year = photos->child(0);
    year->setExpanded(true);
    EXPECT_EQ(childTexts(year), QStringList({"june", "beach.jpg", "hills.jpg"}));
    // Child 0 is the folder june, so child 1 is beach.jpg; column 5 holds its size.
    EXPECT_EQ(year->child(1)->text(5), "700");
    year->child(0)->setExpanded(true);
    EXPECT_EQ(childTexts(year->child(0)), QStringList({"old report.doc"}));
}

// The predicate states the expected matches independently of the program's own mask matching, so
// an error there cannot hide in both sides of the comparison.
struct TypedSearch {
    const char* typed;
    std::function<bool(const std::string&)> keep; // which names it finds, by hand
};

TEST(LibraryWindow, TypingAMaskShowsWhatItFindsInEveryVolume)
{
    const TypedSearch searches[] = {
        {"*.jpg", [](const std::string& name) { return name.ends_with(".jpg"); }},
        // A word without wildcards finds every name that holds it.
        {"report", [](const std::string& name) { return name.find("report") != std::string::npos; }},
        {"*.txt;*.doc", [](const std::string& name) { return name.ends_with(".txt") || name.ends_with(".doc"); }},
        {"nothing-like-it", [](const std::string&) { return false; }},
    };
    LibraryScene scene;
    auto* mask = scene.control<QLineEdit>("edtFind");
    auto* hits = scene.control<QTreeWidget>("tvHits");
    for (const TypedSearch& search : searches) {
        SCOPED_TRACE(search.typed);
        // The same window serves all the masks, so the previous one has to go first or the new
        // keys would be appended to it.
        mask->clear();
        QTest::keyClicks(mask, QString::fromLatin1(search.typed)); // one search per pause, not per key
        // Relies on searching() being true from the keystrokes on, pause included; were it false
        // during the pause, the wait would end at once and the hits of the previous mask would be
        // read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.window->searching(); }, kWaitMs));
        // Column 1 holds the full path. A set would swallow a path listed twice, which is why its
        // size is compared with the number of rows as well.
        std::set<QString> shown;
        for (int i = 0; i < hits->topLevelItemCount(); ++i)
            shown.insert(hits->topLevelItem(i)->text(1));
        EXPECT_EQ(shown, scene.catalogued(search.keep));
        EXPECT_EQ(static_cast<std::size_t>(hits->topLevelItemCount()), shown.size()) << "each hit once";
        // The last mask matches nothing, so both states of the button are checked.
        EXPECT_EQ(scene.control<QPushButton>("btnExportLibrary")->isEnabled(), !shown.empty());
    }
}

TEST(LibraryWindow, ExportsTheResultsAsTheCommandLineFindWritesThem)
{
    LibraryScene scene;
    QTest::keyClicks(scene.control<QLineEdit>("edtFind"), "*.jpg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.window->searching(); }, kWaitMs));
    const QString file = QString::fromStdString(scene.scratch.path("hits.csv"));
    ASSERT_EQ(scene.window->exportView(file, lw::ExportFormat::CommaDelimited), QString());
    // Compared as a vector, so the order counts too: the volume imported first comes first, and
    // names are in order within its folder.
    const std::vector<std::string> rows = lw::test::hitRows(lw::test::readWholeFile(file.toStdString()));
    EXPECT_EQ(rows, (std::vector<std::string> {"[photos] /media/photos/2023|beach.jpg|700",
                                                "[photos] /media/photos/2023|hills.jpg|650",
                                                "[backup] /media/backup/copies|beach.jpg|700"}));
    // An empty string means success, so a target in a folder that does not exist must give back
    // some message; its wording is left open.
    EXPECT_NE(scene.window->exportView(QString::fromStdString(scene.scratch.path("no/such/folder/hits.csv")),
                                       lw::ExportFormat::Text),
              QString());
}

TEST(LibraryWindow, TheDuplicatesViewShowsTheFileKeptTwiceWithTheSpaceItTakes)
{
    LibraryScene scene;
    // Tab 1 holds the duplicates.
    scene.control<QTabWidget>("tabLibraryViews")->setCurrentIndex(1);
    auto* duplicates = scene.control<QTreeWidget>("tvDuplicates");
    ASSERT_EQ(duplicates->topLevelItemCount(), 1);
    QTreeWidgetItem* group = duplicates->topLevelItem(0);
    // Only the start of the label is checked, so whatever follows the number of copies may change
    // without breaking the test.
    EXPECT_TRUE(group->text(0).startsWith("beach.jpg (2 copies")) << group->text(0).toStdString();
    EXPECT_EQ(group->text(2), "700");
    // Column 2 is the size of one copy and column 3 the space the extra copies take: two copies of
    // 700 give (2 - 1) * 700 = 700.
    EXPECT_EQ(group->text(3), "700"); // one copy beyond the first
    EXPECT_EQ(childTexts(group), QStringList({"/media/photos/2023/beach.jpg", "/media/backup/copies/beach.jpg"}));
    EXPECT_TRUE(scene.control<QLabel>("lblDuplicatesStatus")->text().contains("700"));
}

TEST(LibraryWindow, AFileThatIsNoLibraryIsReportedAndLeftAsItIs)
{
    TempTree scratch;
    scratch.file("notes.sqlite", "not a database at all");
    std::string problem;
    lw::test::testApplication();
    // Declared after the scratch folder, so it is destroyed while the file it was opened on still
    // exists.
    lw::LibraryWindow window(*lw::libraryLocationFrom(scratch.path("notes.sqlite"), problem), nullptr);
    window.show();
    auto* shown = window.findChild<QLabel*>(QStringLiteral("lblLibraryProblem"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->text().contains("notes.sqlite")) << shown->text().toStdString();
    EXPECT_EQ(window.findChild<QTreeWidget*>(QStringLiteral("tvVolumes"))->topLevelItemCount(), 0);

    // A search says why it found nothing, rather than that nothing is there.
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("edtFind")), "*.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.searching(); }, kWaitMs));
    EXPECT_EQ(window.findChild<QTreeWidget*>(QStringLiteral("tvHits"))->topLevelItemCount(), 0);
    const QString status = window.findChild<QLabel*>(QStringLiteral("lblFindStatus"))->text();
    EXPECT_TRUE(status.contains("notes.sqlite")) << status.toStdString();
    // Neither opening the window nor searching may write to the file, so its text is compared in
    // full.
    EXPECT_EQ(lw::test::readWholeFile(scratch.path("notes.sqlite")), "not a database at all");
}

// Answers the save dialog with a file name and a file type.
ModalAnswers::Step saveAs(const QString& path, const char* fileType)
{
    // The path is captured by value because the step runs later, when the dialog appears and the
    // caller's temporary string is gone. The file type is only a pointer and has to outlive the
    // step, which a string literal does.
    return [path, fileType](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Chosen before the name is entered, since changing the filter of a save dialog can
        // rewrite the suffix of a name already there.
        dialog->selectNameFilter(QString::fromLatin1(fileType));
        // The name Qt gives the line edit in its own file dialog; a native dialog would have no
        // such child, and the step would fail here.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        // QFileDialog makes accept() protected while it is public in QDialog. The call is virtual,
        // so the file dialog's own version still runs, with its handling of the chosen name.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Clicks one button of a message box and, if asked, keeps the box's text. The string behind the
// pointer must outlive the answers that hold this step.
ModalAnswers::Step press(QMessageBox::StandardButton button, QString* text = nullptr)
{
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Read before the click, which ends the box.
        if (text)
            *text = box->text();
        box->button(button)->click();
    };
}

// The default library lives under XDG_DATA_HOME: here, the test's own.
struct DataHome {
    // Both members are initialised before the body overwrites the variable. The flag is needed
    // because qgetenv gives an empty array for an unset variable and for an empty one alike.
    explicit DataHome(const std::string& path) : before(qgetenv("XDG_DATA_HOME")), had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(path));
    }
    // Puts back the earlier state exactly: a variable that was not set is removed and not left
    // empty, so later tests in the same process see the environment they would have seen.
    ~DataHome()
    {
        if (had)
            qputenv("XDG_DATA_HOME", before);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QByteArray before;
    bool had;
};

TEST(LibraryWindow, ACatalogueSavedFromTheWindowIsAddedToTheLibraryWhenTheUserSaysYes)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "hello");
    scratch.file("tree/sub/b.txt", "0123456789");
    // Set before the main window exists and, being declared earlier, restored only after that
    // window is destroyed.
    DataHome home(scratch.path("data"));
    lw::test::WindowUnderTest w(scratch.path("config/Tabulist.conf"), {QString::fromStdString(scratch.path("tree"))});
    // Opens the default library afresh at each call, so it reports what has reached the database
    // and not what a window holds in memory.
    const auto libraryVolumes = [&] {
        std::string problem;
        lw::LibraryDatabase db(*lw::libraryLocationFrom({}, problem), [](const std::string&) {});
        return lw::libraryVolumes(db);
    };

    const QString declined = QString::fromStdString(scratch.path("declined.json"));
    {
        // The steps are used in the order the dialogs appear: first the save dialog, then the
        // question whether to add the catalogue.
        ModalAnswers answers({saveAs(declined, "JSON catalogue (*.json)"), press(QMessageBox::No)});
        w.click("cmdExport");
        // Waiting for both answers ensures that the question was really asked; a file on disk
        // alone would not show that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() == 2; }, kWaitMs));
    }
    // Declining concerns the library only: the catalogue itself is still written.
    EXPECT_TRUE(QFile::exists(declined));
    EXPECT_TRUE(libraryVolumes().empty());

    QString filed;
    {
        // Saying yes brings a third dialog that reports the outcome; its text is kept to check the
        // number of files it names.
        ModalAnswers answers({saveAs(QString::fromStdString(scratch.path("tree.json")), "JSON catalogue (*.json)"),
                              press(QMessageBox::Yes), press(QMessageBox::Ok, &filed)});
        w.click("cmdExport");
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() == 3; }, kWaitMs));
        EXPECT_EQ(answers.unexpected(), 0);
    }
    const auto volumes = libraryVolumes();
    ASSERT_EQ(volumes.size(), 1u);
    // The library keeps the start folder with a trailing slash. The two files are a.txt and
    // sub/b.txt, so files in subfolders count.
    EXPECT_EQ(volumes[0].startFolder, scratch.path("tree") + "/");
    EXPECT_EQ(volumes[0].files, 2u);
    EXPECT_TRUE(filed.contains("2 files")) << filed.toStdString();

    // Text is no catalogue: nothing is offered.
    ModalAnswers answers({saveAs(QString::fromStdString(scratch.path("tree.txt")), "Text file (*.txt)")});
    w.click("cmdExport");
    // With no question to wait for, the file's appearance marks the save; any dialog beyond the
    // one scripted would be counted as unexpected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(scratch.path("tree.txt"))); }, kWaitMs));
    EXPECT_EQ(answers.unexpected(), 0);
}

} // namespace

namespace {

TEST(LibraryWindow, ACatalogueTheLibraryCannotTakeIsReportedWithTheLibrarysReason)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "hello");
    // Put where the default library is looked for under XDG_DATA_HOME, so the import meets a file
    // that is not a database.
    scratch.file("data/listwright/library.sqlite", "no database");
    DataHome home(scratch.path("data"));
    lw::test::WindowUnderTest w(scratch.path("config/Tabulist.conf"), {QString::fromStdString(scratch.path("tree"))});
    QString reported;
    // The question is asked before the library proves unusable, so there are still three dialogs;
    // the last one now carries the reason.
    ModalAnswers answers({saveAs(QString::fromStdString(scratch.path("tree.json")), "JSON catalogue (*.json)"),
                          press(QMessageBox::Yes), press(QMessageBox::Ok, &reported)});
    w.click("cmdExport");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() == 3; }, kWaitMs));
    EXPECT_TRUE(reported.contains("library.sqlite")) << reported.toStdString();
    EXPECT_EQ(lw::test::readWholeFile(scratch.path("data/listwright/library.sqlite")), "no database");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(scratch.path("tree.json")))) << "the catalogue stays";
    // A failed import must also end the run, or the window would go on counting itself as busy.
    EXPECT_FALSE(w.window->runUnderWay());
}

} // namespace

namespace {

// One catalogued file as every listing of the library names it: "[label] /folder/name|size".
using lw::test::csvListingRows;
using lw::test::printedListingRows;
using Rows = std::set<std::string>;

// One view of the library window, with the action that brings it up and an independent calculation
// of its rows, so that printing, previewing and exporting go through the same checks for each
// view.
struct ViewCase {
    const char* name;
    lw::LibraryView view;
    // Brings the view up as the user does.
    std::function<void(LibraryScene&)> choose;
    // Which catalogued files the view holds, worked out from the catalogues alone.
    std::function<Rows(const std::vector<std::pair<std::string, lw::test::CataloguedFile>>&)> expected;
};

// Pairs each file with its volume label, which the catalogue's file name supplies: photos.json was
// imported as photos and backup.json as backup.
std::vector<std::pair<std::string, lw::test::CataloguedFile>> everyCataloguedFile(const LibraryScene& scene)
{
    std::vector<std::pair<std::string, lw::test::CataloguedFile>> files;
    for (const char* label : {"photos", "backup"})
        for (const auto& file : lw::test::readCatalogueFiles(scene.scratch.path(std::string(label) + ".json")))
            files.emplace_back(label, file);
    return files;
}

// Must match the form that the CSV and PDF readers produce, for example "[photos]
// /media/photos/2023/hills.jpg|650".
std::string rowOf(const std::string& label, const lw::test::CataloguedFile& file)
{
    return "[" + label + "] " + file.folder + "/" + file.name + "|" + std::to_string(file.size);
}

// The library window's printer as a PDF file on Letter, as the print dialog would leave it.
void printInto(lw::LibraryWindow& window, const std::string& pdf)
{
    // A reference to the window's own printer, so these settings last until the next call changes
    // them.
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setResolution(600);
}

// Checks that the dialog really is the print dialog before accepting it, so that another dialog in
// its place fails the test.
ModalAnswers::Step acceptPrintDialog()
{
    return [](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr);
        static_cast<QDialog*>(modal)->accept();
    };
}

TEST(LibraryWindow, EveryViewPrintsPreviewsAndExportsTheRowsItHolds)
{
    const ViewCase cases[] = {
        {"a browsed folder, with those below it", lw::LibraryView::Folder,
         [](LibraryScene& scene) {
             QTreeWidgetItem* photos = scene.control<QTreeWidget>("tvVolumes")->topLevelItem(0);
             photos->setExpanded(true);
             scene.control<QTreeWidget>("tvVolumes")->setCurrentItem(photos->child(0)); // 2023
         },
         [](const auto& files) {
             Rows rows;
             // The slash is added before comparing so that the folder itself matches, while one
             // whose name merely begins with 2023 would not. This leaves beach.jpg, hills.jpg and
             // old report.doc from below; report.txt in the start folder is out.
             for (const auto& [label, file] : files)
                 if (label == "photos" && (file.folder + "/").starts_with("/media/photos/2023/"))
                     rows.insert(rowOf(label, file));
             return rows;
         }},
        {"the search results", lw::LibraryView::Found,
         [](LibraryScene& scene) {
             auto* mask = scene.control<QLineEdit>("edtFind");
             mask->setFocus();
             QTest::keyClicks(mask, "*.jpg");
             ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.window->searching(); }, kWaitMs));
         },
         [](const auto& files) {
             Rows rows;
             for (const auto& [label, file] : files)
                 if (file.name.ends_with(".jpg"))
                     rows.insert(rowOf(label, file));
             return rows;
         }},
        {"the duplicates", lw::LibraryView::Duplicates,
         [](LibraryScene& scene) { scene.control<QTabWidget>("tabLibraryViews")->setCurrentIndex(1); },
         [](const auto& files) {
             // Hashed files by their hash, the others by name and size; two or more make a group.
             std::map<std::string, Rows> groups;
             // The two beach.jpg entries share one key beginning with "hash". A file without a
             // hash would get a key such as "name hills.jpg|650", and the prefixes keep the two
             // kinds apart. Empty files take no space and are left out.
             for (const auto& [label, file] : files)
                 if (file.size > 0)
                     groups[file.sha256.empty() ? "name " + file.name + "|" + std::to_string(file.size) : "hash " + file.sha256].insert(rowOf(label, file));
             Rows rows;
             // Groups of one are dropped, which leaves the two copies of beach.jpg as the expected
             // rows.
             for (const auto& [key, members] : groups)
                 if (members.size() > 1)
                     rows.insert(members.begin(), members.end());
             return rows;
         }},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so no search, selection or printer setting carries over from
        // the previous view.
        LibraryScene scene;
        c.choose(scene);
        // Also catches a choose step that failed, since its ASSERT only returns from the lambda
        // and does not end the test.
        ASSERT_EQ(scene.window->commandView(), c.view);
        const Rows expected = c.expected(everyCataloguedFile(scene));
        // Without this, an empty listing would agree with an empty expectation and the case would
        // prove nothing.
        ASSERT_FALSE(expected.empty());
        for (const char* button : {"btnPrintLibrary", "btnPreviewLibrary", "btnExportLibrary"})
            EXPECT_TRUE(scene.control<QPushButton>(button)->isEnabled()) << button;

        const std::string csv = scene.scratch.path("view.csv");
        ASSERT_EQ(scene.window->exportView(QString::fromStdString(csv), lw::ExportFormat::CommaDelimited), QString());
        EXPECT_EQ(csvListingRows(lw::test::readWholeFile(csv)), expected);

        const std::string printed = scene.scratch.path("printed.pdf");
        printInto(*scene.window, printed);
        {
            // Installed before the click, because the print dialog opens and is answered before
            // click() returns.
            ModalAnswers answers({acceptPrintDialog()});
            scene.control<QPushButton>("btnPrintLibrary")->click();
            EXPECT_EQ(answers.answered(), 1);
        }
        EXPECT_EQ(printedListingRows(lw::test::commandOutput("pdftotext -layout " + lw::test::quoted(printed) + " -")), expected);

        // The preview shows the same pages: printed from it, they read the same.
        const std::string previewed = scene.scratch.path("previewed.pdf");
        // Sends the second printing to a file of its own; the printer would otherwise still write
        // to printed.pdf.
        printInto(*scene.window, previewed);
        {
            // The first step is still running when the preview's print button opens the print
            // dialog, so the second step answers from inside it; only then is the preview closed,
            // which lets the outer click return.
            ModalAnswers answers({[](QWidget* modal) {
                                      auto* preview = qobject_cast<lw::PreviewWindow*>(modal);
                                      ASSERT_NE(preview, nullptr);
                                      preview->printButton()->click();
                                      preview->close();
                                  },
                                  acceptPrintDialog()});
            scene.control<QPushButton>("btnPreviewLibrary")->click();
            EXPECT_EQ(answers.answered(), 2);
            EXPECT_EQ(answers.unexpected(), 0);
        }
        EXPECT_EQ(printedListingRows(lw::test::commandOutput("pdftotext -layout " + lw::test::quoted(previewed) + " -")), expected);
    }
}

TEST(LibraryWindow, TheCommandsTakeTheViewLastChosenAndWaitForOneWithRows)
{
    LibraryScene scene;
    auto* print = scene.control<QPushButton>("btnPrintLibrary");
    // The search results are the view at the start, even though no search has been made and there
    // are no rows to print.
    EXPECT_EQ(scene.window->commandView(), lw::LibraryView::Found);
    EXPECT_FALSE(print->isEnabled()) << "nothing searched yet";
    auto* volumes = scene.control<QTreeWidget>("tvVolumes");
    // Selecting a volume is enough to switch the commands to the folder view, and to enable them
    // because the volume has files.
    volumes->setCurrentItem(volumes->topLevelItem(1));
    EXPECT_EQ(scene.window->commandView(), lw::LibraryView::Folder);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(scene.control<QLabel>("lblCommandView")->text().contains("[backup] /media/backup/"));
    scene.control<QTabWidget>("tabLibraryViews")->setCurrentIndex(1);
    EXPECT_EQ(scene.window->commandView(), lw::LibraryView::Duplicates);
    // Back in the tree, the folder chosen there is taken again.
    volumes->setFocus();
    // Focus alone has to bring the folder view back, as the selection has not changed since. The
    // wait lets the event loop deliver the focus change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.window->commandView() == lw::LibraryView::Folder; }, kWaitMs));
}

} // namespace
