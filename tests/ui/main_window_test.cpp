/*
 * Checks the main window, its folder tree and date boxes by driving real widgets against settings
 * files and folders made in a scratch directory. A typical test makes a TempTree, may write an INI
 * file with writeSettings, and builds a WindowUnderTest that loads it. It then works the controls
 * by object name and reads back what they show. The settings tests close the window first and then
 * read the file with storedValues, because closing is what saves. Contents that may settle later
 * are passed to becomesEqual as a callable instead of a value. One test drives FolderTreeModel
 * alone, and the last measures control geometry with and without a skin.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/settings_backend.h"
#include "print/listing_family.h"
#include "support/listing_fixture.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/dialogs/export_options_panel.h"
#include "ui/main_window/main_window.h"
#include "ui/printing/printer_setup_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_scheme.h"
#include "ui/skins/skin_sheet.h"
#include "ui/tree_view/folder_files_model.h"
#include "ui/tree_view/folder_tree_model.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/font_list.h"
#include "ui/widgets/radio_group.h"

namespace {

using lw::test::becomesEqual;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

// The stored options; the window's own place and size, which depend on the screen, are left out.
std::map<QString, QString> storedValues(const std::string& file)
{
    // The INI format is named outright, so the file is parsed the same way here as in
    // writeSettings whatever the platform's native format is.
    QSettings stored(QString::fromStdString(file), QSettings::IniFormat);
    std::map<QString, QString> values;
    // allKeys gives grouped keys as "group/key", so one prefix test drops the whole frmMain group.
    // toString brings the values to text, so a stored number 1 and a stored string "1" compare
    // equal, while a bool would read "true" and differ.
    for (const QString& key : stored.allKeys())
        if (!key.startsWith(QLatin1String("frmMain/")))
            values[key] = stored.value(key).toString();
    return values;
}

// Adds or replaces just the given keys; others already in the file stay. The QSettings object
// writes its changes out when it is destroyed, so the file is complete on return and a window
// built next can load it.
void writeSettings(const std::string& file, const std::map<QString, QString>& values)
{
    QSettings stored(QString::fromStdString(file), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        stored.setValue(key, value);
}

// The default "Arial" as the font box shows it: the family the pages are drawn in, which
// fontconfig's metric aliases make Liberation Sans where Arial itself is missing.
QString arialAsShown()
{
    // The font database needs a running GUI application, so one is made here and callers need no
    // window first.
    lw::test::testApplication();
    if (QFontDatabase::hasFamily(QStringLiteral("Arial")))
        return QStringLiteral("Arial");
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a QString.
    EXPECT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) << "the setup script installs it";
    return QStringLiteral("Liberation Sans");
}

// No settings file exists before the window opens, so the controls show built-in defaults. The
// inner block ends the window's life before the file is read. The maps are compared whole, so a
// missing or an additional key fails just as a wrong value does.
TEST(MainWindowSettings, AFreshUserStartsWithTheDefaultsAndClosingWritesEveryValue)
{
    TempTree scratch;
    const std::string file = scratch.path("Tabulist.conf");
    {
        WindowUnderTest w(file);
        EXPECT_EQ(w.control<QLineEdit>("txtFilespec")->text(), "*.*");
        EXPECT_EQ(w.control<QComboBox>("cboFont")->currentText(), arialAsShown());
        EXPECT_EQ(w.control<QComboBox>("cboFontSize")->currentText(), "10");
        EXPECT_EQ(w.control<lw::RadioGroup>("grpSortField")->itemIndex(), 1);
        EXPECT_TRUE(w.control<QCheckBox>("chkHidden")->isChecked());
        EXPECT_FALSE(w.control<QCheckBox>("chkTree")->isEnabled());
        EXPECT_EQ(w.control<QComboBox>("cboLevels")->currentText(), "All");
        EXPECT_TRUE(w.window->close());
    }
    // List boxes are stored by position, not by text: FontSize "2" is the entry showing 10, and
    // Levels "0" is the entry showing All. An empty date is stored as the blank mask with its
    // slashes, not as an empty string.
    const std::map<QString, QString> expected = {
        {"IncludeFiles", "*.*"}, {"ExcludeFiles", ""}, {"FontName", arialAsShown()}, {"FontSize", "2"},
        {"ShortName", "0"}, {"LongName", "1"}, {"FileType", "0"}, {"FileSize", "1"}, {"FileDate", "1"}, {"FileAttr", "1"},
        {"VerInfo", "0"}, {"MP3Info", "0"}, {"ImageInfo", "0"}, {"MSOffice", "0"}, {"DateType", "0"}, {"SortField", "1"},
        {"SortOrder", "0"}, {"Columns", "0"}, {"Orientation", "0"}, {"IncludeSub", "1"}, {"ExcludeEmpty", "0"},
        {"DirOnly", "0"}, {"Tree", "0"}, {"PageHeader", "0"}, {"Hidden", "1"}, {"DateRange", "0"}, {"Levels", "0"},
        {"FromDate", "  /  /    "}, {"ToDate", "  /  /    "}, {"PrintShade", "0"}, {"OpenExport", "1"},
        {"TableBorders", "1"}, {"TableShade", "1"}, {"CSVNoTotals", "0"}, {"CSVFullPath", "0"},
        {"CSVFullPathOption", "0"}, {"Skin", ""}, {"HashSHA256", "0"}, {"AllFormats", "0"}};
    EXPECT_EQ(storedValues(file), expected);
}

// A round trip: the map written before loading must equal the map read after closing. It fails if
// a value is dropped, normalised or replaced by its default anywhere between loading, the controls
// and saving.
TEST(MainWindowSettings, EveryStoredValueComesBackUnchangedWhenNothingWasTouched)
{
    TempTree scratch;
    const std::string file = scratch.path("Tabulist.conf");
    lw::test::testApplication(); // the font list needs it
    // The family has to be one the listing really offers, since an unknown name is replaced on
    // loading, as the malformed values test shows, and would not come back unchanged. value(0)
    // gives an empty string if the list is empty.
    const QString font = lw::listingFontFamilies().value(0);
    // Every value away from its default; the export panel's too, although its dialog is
    // never opened.
    const std::map<QString, QString> stored = {
        {"IncludeFiles", "*.txt;*.doc"}, {"ExcludeFiles", "~*"}, {"FontName", font}, {"FontSize", "4"},
        {"ShortName", "1"}, {"LongName", "0"}, {"FileType", "1"}, {"FileSize", "0"}, {"FileDate", "0"}, {"FileAttr", "0"},
        {"VerInfo", "1"}, {"MP3Info", "1"}, {"ImageInfo", "1"}, {"MSOffice", "1"}, {"DateType", "2"}, {"SortField", "5"},
        {"SortOrder", "1"}, {"Columns", "2"}, {"Orientation", "0"}, {"IncludeSub", "0"}, {"ExcludeEmpty", "1"},
        {"DirOnly", "1"}, {"Tree", "1"}, {"PageHeader", "1"}, {"Hidden", "0"}, {"DateRange", "1"}, {"Levels", "7"},
        {"FromDate", "2024-03-14"}, {"ToDate", "2025-12-31"}, {"PrintShade", "1"}, {"OpenExport", "0"},
        {"TableBorders", "0"}, {"TableShade", "0"}, {"CSVNoTotals", "1"}, {"CSVFullPath", "1"},
        {"CSVFullPathOption", "1"}, {"Skin", "Aqua.skn"}, {"HashSHA256", "1"}, {"AllFormats", "1"}};
    writeSettings(file, stored);
    {
        WindowUnderTest w(file);
        // DirOnly was loaded as "1", so the Tree box must be enabled without anyone clicking.
        EXPECT_TRUE(w.control<QCheckBox>("chkTree")->isEnabled());
        // Columns "2" disables the orientation group and forces its index to 0. That is why
        // Orientation is "0" in the stored map: a "1" there would not survive the round trip.
        EXPECT_FALSE(w.control<lw::RadioGroup>("grpOrientation")->isEnabled());
        // Dates are stored year first, whatever the locale, and turned into the locale's order for
        // the box: 2024-03-14 shows as 03/14/2024.
        EXPECT_EQ(w.control<lw::DateBox>("txtFromDate")->boxText(), "03/14/2024");
        EXPECT_FALSE(w.window->exportPanel()->openFileCheck()->isChecked());
        EXPECT_TRUE(w.window->close());
    }
    EXPECT_EQ(storedValues(file), stored);
}

// There is no single fallback rule, so each kind of value is pinned by itself. FontSize 7 returns
// to the default position 2, SortField 9 comes down to 6, DateType -1 stays as no selection, and
// Levels 11 becomes no selection. A tick box takes "yes" as off, and also 256, although that is
// not zero. Closing then writes the corrected values, not the ones first read.
TEST(MainWindowSettings, OutOfRangeAndMalformedValuesFallBackAndAreWrittenAsLoaded)
{
    TempTree scratch;
    const std::string file = scratch.path("Tabulist.conf");
    writeSettings(file, {{"FontSize", "7"}, {"SortField", "9"}, {"DateType", "-1"}, {"Levels", "11"},
                         {"ShortName", "yes"}, {"LongName", "256"}, {"FileType", "1"}, {"FontName", "No Such Font"},
                         {"CSVFullPathOption", "5"}});
    {
        WindowUnderTest w(file);
        EXPECT_EQ(w.control<QComboBox>("cboFontSize")->currentText(), "10");
        EXPECT_EQ(w.control<lw::RadioGroup>("grpSortField")->itemIndex(), 6);
        EXPECT_EQ(w.control<lw::RadioGroup>("grpDate")->itemIndex(), -1);
        EXPECT_EQ(w.control<QComboBox>("cboLevels")->currentIndex(), -1);
        EXPECT_FALSE(w.control<QCheckBox>("chkShortName")->isChecked());
        EXPECT_FALSE(w.control<QCheckBox>("chkLongName")->isChecked());
        EXPECT_TRUE(w.control<QCheckBox>("chkFileType")->isChecked());
        EXPECT_TRUE(w.window->close());
    }
    // Not const, because operator[] on a map needs a mutable one. A key the window failed to write
    // would be inserted as an empty string and so fail its comparison.
    auto values = storedValues(file);
    EXPECT_EQ(values["FontSize"], "2");
    EXPECT_EQ(values["SortField"], "6");
    EXPECT_EQ(values["DateType"], "-1");
    EXPECT_EQ(values["Levels"], "-1");
    EXPECT_EQ(values["ShortName"], "0");
    EXPECT_EQ(values["LongName"], "0");
    // The family the pages are drawn in, a text face with bold.
    EXPECT_EQ(values["FontName"], lw::listingFamily("No Such Font"));
    EXPECT_TRUE(lw::isListingTextFace(values["FontName"]));
    EXPECT_EQ(values["CSVFullPathOption"], "1");
}

// All formats only widens MP3 Info, Image Info and MS Word/Excel: it can be ticked only with
// one of them, and keeps its tick meanwhile.
TEST(MainWindowRules, AllFormatsFollowsTheDetailsItWidens)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    auto* mp3 = w.control<QCheckBox>("chkMP3");
    auto* allFormats = w.control<QCheckBox>("chkAllFormats");
    EXPECT_EQ(allFormats->parentWidget(), mp3->parentWidget()) << "in the File Information box";
    EXPECT_FALSE(allFormats->isEnabled());
    // The tick is set while the box is enabled; taking MP3 Info away again then shows that
    // disabling leaves the tick alone.
    mp3->setChecked(true);
    allFormats->setChecked(true);
    mp3->setChecked(false);
    EXPECT_FALSE(allFormats->isEnabled());
    EXPECT_TRUE(allFormats->isChecked());
    // The options report the tick itself, not whether the box is enabled, so code that reads
    // AllFormats may find it true with none of the three details chosen.
    EXPECT_TRUE(w.window->currentOptions().AllFormats);
    // All three boxes are off when the loop starts and each is switched off again at the end of
    // its pass, so each one is shown to enable All Formats by itself.
    for (const char* name : {"chkMP3", "chkImage", "chkMSOffice"}) {
        SCOPED_TRACE(name);
        auto* widened = w.control<QCheckBox>(name);
        widened->setChecked(true);
        EXPECT_TRUE(allFormats->isEnabled());
        widened->setChecked(false);
        EXPECT_FALSE(allFormats->isEnabled());
    }
    auto* image = w.control<QCheckBox>("chkImage");
    auto* documents = w.control<QCheckBox>("chkMSOffice");
    // Two details on and one taken away: a rule that looked only at the box just changed would
    // pass the loop above and fail here.
    image->setChecked(true);
    documents->setChecked(true);
    image->setChecked(false);
    EXPECT_TRUE(allFormats->isEnabled()) << "MS Word/Excel still wants it";
}

// Two dependencies between controls. Unlike All Formats, the Tree option loses its tick when it is
// disabled, so ticking Directories Only again would not bring it back. Page columns force the
// orientation to index 0 and lock it.
TEST(MainWindowRules, TreeOptionFollowsDirectoriesOnlyAndPageColumnsForcePortrait)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    // Clicked where a user sees the buttons: once shown, the window has laid them out.
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    auto* dirOnly = w.control<QCheckBox>("chkDirOnly");
    auto* tree = w.control<QCheckBox>("chkTree");
    dirOnly->setChecked(true);
    EXPECT_TRUE(tree->isEnabled());
    EXPECT_FALSE(tree->isChecked());
    tree->setChecked(true);
    dirOnly->setChecked(false);
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_FALSE(tree->isChecked());

    auto* columns = w.control<lw::RadioGroup>("grpColumns");
    auto* orientation = w.control<lw::RadioGroup>("grpOrientation");
    for (int pageColumns : {1, 2}) {
        // Landscape is chosen before each click, so that the index 0 found afterwards is the work
        // of the click and not left over from the previous pass.
        orientation->setItemIndex(1);
        QTest::mouseClick(columns->item(pageColumns), Qt::LeftButton);
        EXPECT_EQ(orientation->itemIndex(), 0) << pageColumns;
        EXPECT_FALSE(orientation->isEnabled()) << pageColumns;
        // Going back to the first column choice unlocks the orientation but does not restore the
        // index 1 chosen earlier.
        QTest::mouseClick(columns->item(0), Qt::LeftButton);
        EXPECT_TRUE(orientation->isEnabled());
        EXPECT_EQ(orientation->itemIndex(), 0);
    }
}

// Counts the rows that can be seen in the opened list, by geometry, so it covers what the style
// makes of the popup's height and not just a setting on the box.
TEST(MainWindowRules, TheLevelsListDropsDownSixEntriesAtATime)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    auto* levels = w.control<QComboBox>("cboLevels");
    levels->showPopup();
    QAbstractItemView* list = levels->view();
    // The drop-down is a window of its own, so the wait is for the view's window, not for the main
    // one. Row rectangles mean nothing until it is laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    int wholeRows = 0;
    for (int row = 0; row < levels->count(); ++row) {
        const QRect shown = list->visualRect(list->model()->index(row, 0));
        // visualRect is in viewport coordinates, and QRect's bottom is the last row of pixels
        // inside, hence the strict comparison. With rows 20 high in a viewport of 120, row 5 spans
        // 100 to 119 and counts, while row 6 starts at 120 and does not. The bool adds 0 or 1.
        wholeRows += shown.top() >= 0 && shown.bottom() < list->viewport()->height();
    }
    EXPECT_EQ(wholeRows, 6);
    levels->hidePopup();
}

// Reads the rows below the view's root index, which is the folder being shown, not the top of the
// model. The names are sorted so that tests do not depend on the list's own order. The sort is
// case sensitive: a dot comes before capitals and capitals before small letters, so README
// precedes a.txt.
QStringList shownFiles(QListView* list)
{
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}

TEST(MainWindowRules, TheFileListFollowsTheIncludeMasksAndTheHiddenSwitchOnly)
{
    TempTree scratch;
    scratch.file("tree/a.txt");
    scratch.file("tree/b.doc");
    scratch.file("tree/README");
    scratch.file("tree/.profile.txt");
    scratch.folder("tree/sub");
    WindowUnderTest w(scratch.path("Tabulist.conf"), {QString::fromStdString(scratch.path("tree"))});
    const auto shown = [list = w.window->fileList()] { return shownFiles(list); };
    EXPECT_TRUE(becomesEqual(shown, QStringList({".profile.txt", "README", "a.txt", "b.doc"})));

    w.control<QLineEdit>("txtFilespec")->setText(QStringLiteral("*.TXT; *.doc"));
    EXPECT_TRUE(becomesEqual(shown, QStringList({".profile.txt", "a.txt", "b.doc"})));
    // The exclude box shares the handler, but excluded names stay in the list.
    w.control<QLineEdit>("txtExclude")->setText(QStringLiteral("a.*"));
    EXPECT_TRUE(becomesEqual(shown, QStringList({".profile.txt", "a.txt", "b.doc"})));
    w.control<QCheckBox>("chkHidden")->setChecked(false);
    EXPECT_TRUE(becomesEqual(shown, QStringList({"a.txt", "b.doc"})));
}

// Hidden is judged by the leading dot alone. The folder holds entries that are not regular files,
// which a file model's usual filters may class as system files and drop together with the hidden
// ones.
TEST(MainWindowRules, WithHiddenFilesOffOnlyNamesBeginningWithADotLeaveTheFileList)
{
    TempTree scratch;
    scratch.file("tree/a.txt");
    scratch.file("tree/.profile");
    ASSERT_EQ(::mkfifo(scratch.path("tree/pipe").c_str(), 0644), 0);
    // The link's target does not exist, so anything that follows the link fails; the entry can be
    // seen only by looking at the link itself.
    ASSERT_EQ(::symlink("missing", scratch.path("tree/dangling").c_str()), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = scratch.path("tree/socket");
    // sun_path is a small fixed array. The strict comparison leaves at least one byte free, and
    // since the address was zeroed above, that byte ends the path after the copy.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder. Closing the descriptor does not
    // remove it, so the entry is still there for the window to list.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(listening);
    writeSettings(scratch.path("Tabulist.conf"), {{"Hidden", "0"}});

    WindowUnderTest w(scratch.path("Tabulist.conf"), {QString::fromStdString(scratch.path("tree"))});
    // The listing counts pipes, sockets and dangling links as files; the list shows what it lists.
    const QStringList listed = {"a.txt", "dangling", "pipe", "socket"};
    EXPECT_TRUE(becomesEqual([list = w.window->fileList()] { return shownFiles(list); }, listed));
}

// Only the first argument counts. A folder is taken as it is, less a trailing slash; a file, a
// mask or a missing name gives the folder it would be in; no argument gives the root. A hidden
// folder is selected only if hidden folders are shown, otherwise its parent is.
TEST(MainWindowFolders, TheStartFolderComesFromTheFirstArgument)
{
    TempTree scratch;
    scratch.file("data/report.txt");
    scratch.folder("data/.cache");
    const QString data = QString::fromStdString(scratch.path("data"));
    struct Case {
        QStringList arguments;
        QString selected;
        std::string hidden = "1";
    } cases[] = {
        {{}, "/"},
        {{data}, data},
        {{data + "/"}, data},
        {{data + "/report.txt"}, data},
        {{data + "/*.txt", "ignored"}, data},
        {{data + "/missing.txt"}, data},
        {{data + "/.cache"}, data + "/.cache"},
        {{data + "/.cache"}, data, "0"}, // hidden folders are not looked for
    };
    for (const Case& c : cases) {
        const std::string file = scratch.path("Tabulist.conf");
        // The cases share one settings file and the last one turns Hidden off, so each case writes
        // its own value before its window loads the file.
        writeSettings(file, {{"Hidden", QString::fromStdString(c.hidden)}});
        WindowUnderTest w(file, c.arguments);
        EXPECT_EQ(w.window->selectedFolderPath(), c.selected.toStdString()) << c.arguments.join(' ').toStdString();
    }
}

// When the selected folder leaves the tree, its nearest parent that is still shown takes the
// selection, in view; never a neighbour, which a run would then list instead.
TEST(MainWindowFolders, ASelectedFolderThatLeavesTheTreeHandsTheSelectionToItsParent)
{
    TempTree scratch;
    for (const char* folder : {"data/a", "data/b", "data/c", "data/.cache/d", "data/.cache/e"})
        scratch.folder(folder);
    const QString data = QString::fromStdString(scratch.path("data"));
    // Each case pairs a start folder with the action that makes it vanish. The action runs on the
    // live window, after the start selection has been confirmed.
    struct Case {
        const char* name;
        QString selected;
        std::function<void(WindowUnderTest&)> change;
    } cases[] = {
        {"deleted, then refreshed", data + "/b",
         [&](WindowUnderTest& w) {
             // Removes one empty directory, which is enough because data/b has no children. The
             // tree is then told through the Refresh action, found by its object name.
             std::filesystem::remove(scratch.path("data/b"));
             w.window->findChild<QAction*>("Refresh1")->trigger();
         }},
        {"hidden folders switched off", data + "/.cache/d",
         [](WindowUnderTest& w) { w.control<QCheckBox>("chkHidden")->setChecked(false); }},
    };
    for (const Case& c : cases) {
        WindowUnderTest w(scratch.path("Tabulist.conf"), {c.selected});
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        // Fatal, because if the start folder was not selected, the check after the change would
        // say nothing about handing the selection on.
        ASSERT_EQ(w.window->selectedFolderPath(), c.selected.toStdString()) << c.name;
        c.change(w);
        // Both cases end at data. In the first it is the direct parent, and the neighbours a and c
        // remain as wrong candidates. In the second .cache/d goes together with .cache, so the
        // selection must climb two levels.
        EXPECT_EQ(w.window->selectedFolderPath(), data.toStdString()) << c.name;
        QTreeView* tree = w.window->folderTree();
        EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex())) << c.name;
        // An index inside a collapsed parent has an empty rectangle, and one scrolled away has a
        // rectangle outside the viewport. Neither intersects, so this demands a row that is really
        // in view.
        EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualRect(tree->currentIndex()))) << c.name;
    }
}

// Takes the model from the parent index, so the parent must be valid: an invalid index has no
// model. Unlike shownFiles it does not sort, so the order of the rows is part of what callers
// compare.
std::vector<QString> childNames(const QModelIndex& parent)
{
    std::vector<QString> names;
    for (int row = 0; row < parent.model()->rowCount(parent); ++row)
        names.push_back(parent.model()->index(row, 0, parent).data().toString());
    return names;
}

// A Latin-1 name from an older system: shown with the replacement character, listed by its bytes.
TEST(MainWindowFolders, NamesThatAreNotUtf8AreShownAndKeepTheirBytes)
{
    TempTree scratch;
    // A lone 0xE9 byte is not valid UTF-8. Decoding it gives U+FFFD, and that step cannot be
    // undone, so the path has to be carried as bytes beside the shown text. Letters from a to f or
    // digits added straight after the escape would be read as part of it.
    const std::string latin1 = "caf\xe9";
    const QString shown = QStringLiteral("caf\uFFFD");
    scratch.file("data/" + latin1 + "/" + latin1 + ".txt");
    scratch.file("data/plain/readme.txt");
    const std::string data = scratch.path("data");
    const std::string odd = data + "/" + latin1;

    // The arguments go in as std::string here, not as QString as in the other tests, because a
    // QString would already have lost the byte.
    WindowUnderTest w(scratch.path("Tabulist.conf"), std::vector<std::string> {odd});
    EXPECT_EQ(w.window->selectedFolderPath(), odd) << "the start folder, from the argument's bytes";
    QTreeView* tree = w.window->folderTree();
    EXPECT_EQ(tree->currentIndex().data().toString(), shown);
    EXPECT_EQ(tree->currentIndex().data(lw::FolderTreeModel::PathRole).toByteArray(), QByteArray::fromStdString(odd));
    const QModelIndex dataItem = tree->currentIndex().parent();
    // The odd name sorts before "plain". The selections by row below rely on this order: row 0 is
    // the odd folder, row 1 the plain one.
    EXPECT_EQ(childNames(dataItem), (std::vector<QString> {shown, "plain"}));
    QListView* list = w.window->fileList();
    EXPECT_EQ(shownFiles(list), QStringList({shown + ".txt"}));
    EXPECT_EQ(list->model()->index(0, 0).data(lw::FolderFilesModel::NameRole).toByteArray(),
              QByteArray::fromStdString(latin1 + ".txt"));

    // Chosen by hand, from a neighbour.
    tree->setCurrentIndex(tree->model()->index(1, 0, dataItem));
    EXPECT_EQ(shownFiles(list), QStringList({"readme.txt"}));
    // Coming back from the neighbour shows that the bytes are kept in the tree's item and were not
    // just left over from the start argument.
    tree->setCurrentIndex(tree->model()->index(0, 0, dataItem));
    EXPECT_EQ(w.window->selectedFolderPath(), odd);
    EXPECT_EQ(shownFiles(list), QStringList({shown + ".txt"}));
}

// validateSelectedFolder is tried once on a real folder, where no box is expected, and once on the
// tree's Computer item, which has no path of its own and must be refused with a message.
TEST(MainWindowFolders, OnlyARealFolderPassesTheFolderCheck)
{
    TempTree scratch;
    scratch.folder("data");
    WindowUnderTest w(scratch.path("Tabulist.conf"), {QString::fromStdString(scratch.path("data"))});
    EXPECT_TRUE(w.window->validateSelectedFolder());

    w.window->folderTree()->setCurrentIndex(w.window->folderModel()->computerIndex());
    QString message;
    // Has to be in place before the check is called: a modal message box holds up the caller until
    // it is closed, so the handler must read the text and close the box from inside that call.
    lw::test::ModalAnswers answers({[&](QWidget* box) {
        message = lw::test::messageBoxText(box);
        box->close();
    }});
    EXPECT_FALSE(w.window->validateSelectedFolder());
    EXPECT_EQ(message, "A directory must be selected - You cannot select Computer");
}

// The same listing for a model handed in by the caller, so it does not need the parent index to
// name its model. Row order is kept here too.
std::vector<QString> childNames(lw::FolderTreeModel& model, const QModelIndex& parent)
{
    std::vector<QString> names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names.push_back(model.index(row, 0, parent).data().toString());
    return names;
}

// Exercises the tree model without a window: which folders become items, in what order, and
// whether indexes held by a view would survive a refresh. Files such as file.txt are not expected
// in any of the lists.
TEST(FolderTree, ShowsHiddenFoldersOnRequestRefusesVetoedItemsAndKeepsItsShapeOnRefresh)
{
    lw::test::testApplication();
    TempTree scratch;
    for (const char* folder : {"tree/b", "tree/A", "tree/.git", "tree/My Digital Camera", "tree/b/deep"})
        scratch.folder(folder);
    scratch.file("tree/file.txt");

    const QByteArray tree = QByteArray::fromStdString(scratch.path("tree"));
    // The scratch tree as the one place, so the tester's walk stays inside it.
    lw::FolderTreeModel model(nullptr, [&] { return std::vector<lw::FolderTreeModel::Place> {{"Scratch", tree}}; });
    // True refuses the name. The veto is set before a path is looked up, so the refused folder,
    // which does exist on disk, is missing from the first list already.
    model.setAddVeto([](const QString& name) { return name == "My Digital Camera"; });
    // The tester listens to the model's signals and checks the item model contract as rows come
    // and go. In fatal mode a breach ends the run at once. It is attached before the first lookup
    // so that the filling of the tree is watched as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex deep = model.indexForPath(tree + "/b/deep");
    EXPECT_EQ(model.pathFor(deep), tree + "/b/deep");
    // Persistent, because the rows change below and an ordinary index must not be used after that;
    // "deep" above is read only before the first change.
    const QPersistentModelIndex folder = model.indexForPath(tree);
    EXPECT_EQ(childNames(model, folder), (std::vector<QString> {".git", "A", "b"}));

    model.setShowHidden(false);
    EXPECT_EQ(childNames(model, folder), (std::vector<QString> {"A", "b"}));
    scratch.folder("tree/C");
    // Held across the refresh. A model that rebuilt its tree from nothing would invalidate this
    // index, and a view would lose its open folders and its selection.
    const QPersistentModelIndex kept = model.indexForPath(tree + "/b/deep");
    model.refresh();
    // The new folder is added at its sorted place. The order ignores case: by byte values C would
    // come before b.
    EXPECT_EQ(childNames(model, folder), (std::vector<QString> {"A", "b", "C"}));
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(model.pathFor(kept), tree + "/b/deep");
    EXPECT_EQ(model.pathFor(model.computerIndex()), "");
}

// Each case starts with a third, year-first pattern, so both locales bring a real change. The
// formats must be renewed when the window becomes active again, and dates already entered must
// keep their day.
TEST(MainWindowDates, ActivationChoosesThePatternsOfTheLocale)
{
    TempTree scratch;
    struct Case {
        lw::LocaleInfo locale;
        std::string dateTime;
        std::string date;
        std::string march1; // 2024/03/01 as the box shows it in the new order
    } cases[] = {
        {lw::test::germanLocale(), "dd/mm/yyyy  h:mm", "dd/mm/yyyy", "01/03/2024"},
        {lw::test::usLocale(), "mm/dd/yyyy  h:mmam/pm", "mm/dd/yyyy", "03/01/2024"},
    };
    for (const Case& c : cases) {
        lw::LocaleInfo current = lw::test::usLocale();
        current.shortDatePattern = "yyyy-MM-dd";
        // The window gets a function that reads "current" by reference, so assigning to that
        // variable later changes the locale the window finds the next time it asks.
        WindowUnderTest w(scratch.path("Tabulist.conf"), QStringList(), [&current] { return current; });
        // The locale's own pattern has dashes and a capital MM; the window's version has slashes
        // and small letters.
        EXPECT_EQ(w.window->displayFormats().dateFormat, "yyyy/mm/dd");
        w.control<lw::DateBox>("txtToDate")->setBoxText("2024/03/01");
        // The user changes the locale in another window and comes back to this one.
        w.window->show();
        // Activation is only reported when it changes, so another window has to take it first.
        // Both waits are needed: without the first, activating the main window could be no change
        // at all and the formats would stay as they were.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        current = c.locale;
        w.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
        EXPECT_EQ(w.window->displayFormats().dateTimeFormat, c.dateTime);
        EXPECT_EQ(w.window->displayFormats().dateFormat, c.date);
        auto* from = w.control<lw::DateBox>("txtFromDate");
        EXPECT_EQ(from->dateFormat(), c.date);
        EXPECT_EQ(from->boxText(), "  /  /    ");
        EXPECT_EQ(w.control<lw::DateBox>("txtToDate")->boxText(), c.march1) << "the same day in the new order";
        // Only digits are typed, from the start of the box; the mask supplies the slashes, so
        // 14032024 becomes 14/03/2024. In the US case that puts 14 in the month's place, and the
        // box still shows the text as typed.
        from->edit()->setCursorPosition(0);
        QTest::keyClicks(from->edit(), "14032024");
        EXPECT_EQ(from->boxText(), "14/03/2024");
    }
}

} // namespace

namespace {

// Null means that no popup is open or that the open one holds no calendar, which lets the test
// below use it to wait for closing. The pointer is fetched again after each opening, since the
// popup may not be the same object.
QCalendarWidget* openCalendar()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->findChild<QCalendarWidget*>() : nullptr;
}

// The keys a date box's drop-down calendar answers to, without the mouse.
TEST(MainWindowDates, TheCalendarIsUsedFromTheKeyboard)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    auto* box = w.control<lw::DateBox>("txtFromDate");
    box->setBoxText("03/14/2024");
    box->edit()->setFocus();

    QTest::keyClick(box->edit(), Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = openCalendar();
    ASSERT_NE(calendar, nullptr) << "Alt+Down opens the calendar";
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 14));
    // Key events go straight to the widget named, without looking at the focus, so they are sent
    // to the child of the calendar that would receive them from a real keyboard. Right moves the
    // selection from the 14th to the 15th.
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(becomesEqual([] { return openCalendar() == nullptr; }, true)) << "Enter picks and closes";
    EXPECT_EQ(box->boxText(), "03/15/2024");

    QTest::keyClick(box->edit(), Qt::Key_F4);
    calendar = openCalendar();
    ASSERT_NE(calendar, nullptr) << "F4 opens the calendar";
    // The selection is moved to the 16th before Escape, so a box still at the 15th proves that
    // moving alone does not change the date.
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(becomesEqual([] { return openCalendar() == nullptr; }, true)) << "Escape closes";
    EXPECT_EQ(box->boxText(), "03/15/2024") << "and picks nothing";
}

} // namespace

namespace {

// Where the group's style draws its title.
QRect titleArea(const QGroupBox& group)
{
    // QGroupBox fills this option in a protected function, so the parts the style needs to place
    // the title are set by hand: the widget's state and size, the title text, and the frame and
    // label as the parts present.
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
}

// What of a group's controls lies outside the room its frame leaves them, on its title, or
// is cut short.
QStringList misplacedControls(QWidget* window)
{
    QStringList found;
    // The search for groups goes through the whole window, so a group inside another is checked in
    // its own right. Only direct children are measured against each group, because their geometry
    // is in that group's coordinates, as are the room and the title area.
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        const QRect room = group->contentsRect();
        // A group without a title gets a null rectangle, which intersects nothing, so the title
        // check cannot fail for it.
        const QRect title = group->title().isEmpty() ? QRect() : titleArea(*group);
        for (QWidget* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A child that is a window of its own is placed in screen coordinates and cannot be
            // compared with the group's room.
            if (control->isWindow())
                continue;
            const QString name = group->title() + u'/' + (control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName());
            if (!room.contains(control->geometry()))
                found << name + " outside";
            if (control->geometry().intersects(title))
                found << name + " on the title";
            auto* button = qobject_cast<QAbstractButton*>(control);
            auto* label = qobject_cast<QLabel*>(control);
            // Only labels and buttons with text have a caption to cut, and only the width is
            // compared. A button 80 wide whose size hint asks for 92 is reported as "cut 80<92".
            if ((button && !button->text().isEmpty()) || label) {
                const QSize needed = control->sizeHint();
                if (control->width() < needed.width())
                    found << name + " cut " + QString::number(control->width()) + "<" + QString::number(needed.width());
            }
        }
    }
    return found;
}

// Group titles sit clear of the controls, and every caption shows whole, at the windows'
// fixed sizes: in the plain look and under a skin whose style sheet draws the frames.
TEST(WindowLayout, ControlsStayInsideTheirGroupsAndShowTheirCaptionsWhole)
{
    TempTree scratch;
    WindowUnderTest w(scratch.path("Tabulist.conf"));
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    QWidget* panel = w.window->exportPanel(); // as the save dialog shows it below its own controls
    panel->show();
    lw::PrinterSetupDialog printSetup(w.window->printer(), w.window.get(), lw::PrinterSetupDialog::Orientation::Asked);
    printSetup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel) && QTest::qWaitForWindowExposed(&printSetup));

    const auto styled = std::find_if(lw::skinSchemes().begin(), lw::skinSchemes().end(), [](const lw::SkinScheme& s) { return s.styled; });
    // Fatal, because the iterator is dereferenced on the next line.
    ASSERT_NE(styled, lw::skinSchemes().end());
    const std::string skinFile = scratch.path(std::string(styled->name) + ".skn");
    {
        // The inner block closes the file, and so flushes it, before the skin engine reads it.
        QFile file(QString::fromStdString(skinFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lw::skinFileText(*styled).toUtf8());
    }
    lw::SkinEngine skins;
    for (const char* look : {"plain", "skinned"}) {
        // One side is made a std::string so that the texts are compared, not the addresses of two
        // literals. The plain look has to come first, since nothing takes the skin off between the
        // passes.
        if (look == std::string("skinned")) {
            ASSERT_TRUE(skins.apply(QString::fromStdString(skinFile)));
        }
        // A style sheet change leaves layout and polish events waiting. They must be handled
        // before measuring, or the rectangles could still be those of the previous look.
        QCoreApplication::processEvents();
        EXPECT_EQ(misplacedControls(w.window.get()), QStringList()) << look;
        EXPECT_EQ(misplacedControls(panel), QStringList()) << look;
        EXPECT_EQ(misplacedControls(&printSetup), QStringList()) << look;
    }
    panel->hide();
}

} // namespace
