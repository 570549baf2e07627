/*
 * Checks captions, Alt keys, status texts, dates, stored settings and problem messages in German,
 * the mirrored layout under Hebrew, and the English texts without a translation. A
 * lw::Translations object is in force for as long as it lives, so the application is made first,
 * then the translation, then the windows that are to use it; leaving the block goes back to the
 * former state. The helpers ending in Shown each build a window, provoke one problem and return
 * the text the user sees, so that the same steps can run once in each language. Modal dialogs are
 * answered by steps given to ModalAnswers before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

#include "library/library_location.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/every_window.h"
#include "ui/library/library_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/status_bar_host.h"
#include "ui/main_window/status_panels.h"
#include "ui/widgets/date_box.h"
#include "ui/widgets/translations.h"

namespace {

using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::WindowUnderTest;

const QString kTranslations = QStringLiteral(LW_TRANSLATIONS);

// The letter after each "&" of the window's own controls and of its menu bar: the keys
// that must reach one control each.
std::multiset<QChar> mnemonics(const QWidget& window)
{
    // A multiset keeps a letter that occurs twice, which is what expectDistinct looks for.
    std::multiset<QChar> keys;
    const auto add = [&keys](const QString& text) {
        // Only the first "&" is looked at, and a doubled one is Qt's way to write a plain
        // ampersand, so it gives no key. "Vo&rschau" gives r; lower case is used because Alt+R and
        // Alt+r are the same key.
        const qsizetype at = text.indexOf(u'&');
        if (at >= 0 && at + 1 < text.size() && text[at + 1] != u'&')
            keys.insert(text[at + 1].toLower());
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button->text());
    // A label's "&" works only through its buddy, the control that gets the focus; without one the
    // label claims no key.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            add(label->text());
    // Only the titles in the bar count. The entries inside a menu have their keys while that menu
    // is open and do not compete with the window's controls.
    if (const auto* menus = window.findChild<QMenuBar*>())
        for (const QAction* menu : menus->actions())
            add(menu->text());
    return keys;
}

void expectDistinct(const std::multiset<QChar>& keys, const QString& window)
{
    // A letter taken twice is visited twice and so reported twice.
    for (QChar key : keys)
        EXPECT_EQ(keys.count(key), 1u) << window.toStdString() << ": Alt+" << QString(key).toStdString() << " is taken twice";
}

TEST(Translations, GermanWindowAndQtsOwnSaveDialog)
{
    TempTree scratch;
    lw::test::testApplication();
    const lw::Translations german(kTranslations, QLocale(QStringLiteral("de_DE")));
    ASSERT_TRUE(german.programTranslated()) << "no listwright_de.qm in " << kTranslations.toStdString();
    // Made after the translation, so that its captions are built in German.
    WindowUnderTest w(scratch.path("Tabulist.conf"), QStringList{QString::fromStdString(scratch.path(""))}, &lw::test::germanLocale);

    const std::map<const char*, QString> captions = {
        {"cmdExport", "&Exportieren"}, {"cmdPreview", "Vo&rschau"}, {"cmdPrint", "Dru&cken"},
        {"chkInclSub", "&Unterordner einbeziehen"}, {"chkDirOnly", "Nur &Ordner auflisten (keine Dateien)"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(w.control<QAbstractButton>(name)->text(), caption) << name;
    expectDistinct(mnemonics(*w.window), w.window->windowTitle());

    // Qt's own dialog speaks German as well, from Qt's installed translations.
    ModalAnswers answers({[](QWidget* modal) {
        // A failed ASSERT in here leaves only this step, not the test; the test goes on after the
        // click.
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Exportieren");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), "S&peichern");
        auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text(), "Suchen in:");
        // Ends the dialog without choosing a file, so nothing is exported and the click below can
        // return.
        dialog->reject();
    }});
    // The click does not return until the dialog is closed; the step above runs meanwhile, so the
    // count is final on the next line.
    w.click("cmdExport");
    EXPECT_EQ(answers.answered(), 1);
}

// The engine's run texts are translated where they reach the status bar; what follows them
// (a folder) and a text the window does not know are shown as they are.
TEST(Translations, GermanStatusBarTranslatesTheRunsTexts)
{
    lw::test::testApplication();
    const lw::Translations german(kTranslations, QLocale(QStringLiteral("de_DE")));
    lw::StatusPanels panels(nullptr);
    lw::StatusBarHost host(panels);
    // The last two texts must come back unchanged: one lacks the space that follows the known
    // words in the first case, the other has the words behind a folder instead of at the start.
    const std::pair<std::string, QString> cases[] = {
        {" Processing directory /home/anna/Fotos/", " Ordner wird verarbeitet: /home/anna/Fotos/"},
        {" Retrieving directory names: 12", " Ordnernamen werden gelesen: 12"},
        {" Export canceled", " Export abgebrochen"},
        {" Processing directory", " Processing directory"}, // not the whole text: left alone
        {"/music/ Processing directory ", "/music/ Processing directory "},
    };
    for (const auto& [text, shown] : cases) {
        host.setStatus(text);
        EXPECT_EQ(panels.panelText(0), shown) << text;
    }
    // The offer to cancel goes to the second panel, beside the status text in the first.
    host.offerCancel(true);
    EXPECT_EQ(panels.panelText(1), " Abbrechen");
}

// The "&" keys the German captions chose reach one control each in every window.
TEST(Translations, EveryGermanWindowKeepsItsAltKeysDistinct)
{
    lw::test::testApplication();
    const lw::Translations german(kTranslations, QLocale(QStringLiteral("de_DE")));
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    lw::SkinEngine engine;
    // Built while the translation is in force. It is given the pack and the engine, which are
    // declared earlier and therefore destroyed after it.
    lw::test::EveryWindow every(pack, engine);
    for (const QWidget* window : every.windows)
        expectDistinct(mnemonics(*window), window->windowTitle());
    const std::multiset<QChar> mainKeys = mnemonics(*every.main.window);
    // Without a lower bound the check above could pass for nothing: captions that lost every "&"
    // give an empty set, in which no key is taken twice.
    EXPECT_GE(mainKeys.size(), 15u) << "the main window's captions lost their keys";
}

// The date box shows the locale's order and separator; what the program handles and
// stores is the same as under any language.
TEST(Translations, GermanDateBoxShowsDayMonthYearWithItsSeparator)
{
    TempTree scratch;
    lw::test::testApplication();
    const lw::Translations german(kTranslations, QLocale(QStringLiteral("de_DE")));
    WindowUnderTest w(scratch.path("Tabulist.conf"), QStringList{}, &lw::test::germanLocale);
    auto* box = w.control<lw::DateBox>("txtFromDate");
    EXPECT_EQ(box->edit()->displayText(), "  .  .    ");
    // The box text has slashes in any language but follows the box's own order of day and month.
    // Here 02/01/2027 is 2 January, shown as 02.01.2027, and as 01/02/2027 once the month comes
    // first.
    box->setBoxText("02/01/2027");
    EXPECT_EQ(box->edit()->displayText(), "02.01.2027");
    EXPECT_EQ(box->boxText(), "02/01/2027");
    box->setDateFormat("mm/dd/yyyy", "/");
    EXPECT_EQ(box->edit()->displayText(), "01/02/2027") << "the same day in another order";
}

// Every stored value reads and writes back the same in German: none is a shown text.
TEST(Translations, StoredValuesDoNotChangeWithTheLanguage)
{
    TempTree scratch;
    const std::string file = scratch.path("Tabulist.conf");
    lw::test::testApplication();
    const std::map<QString, QString> stored = {
        {"IncludeFiles", "*.txt"}, {"FontSize", "3"}, {"DateType", "1"}, {"SortField", "5"}, {"SortOrder", "1"},
        {"Columns", "0"}, {"Orientation", "1"}, {"Levels", "0"}, {"DateRange", "1"}, {"FromDate", "2024-03-14"},
        {"ToDate", "2025-12-31"}, {"CSVFullPathOption", "1"}};
    {
        // The block ends the QSettings object, which writes the file out before the window reads
        // it.
        QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
        for (const auto& [key, value] : stored)
            settings.setValue(key, value);
    }
    {
        const lw::Translations german(kTranslations, QLocale(QStringLiteral("de_DE")));
        WindowUnderTest w(file, QStringList{}, &lw::test::germanLocale);
        // The window shows "Alle" and 14.03.2024 where the file holds 0 and 2024-03-14. If a shown
        // text were stored in place of the value, the comparison at the end would find it.
        EXPECT_EQ(w.control<QComboBox>("cboLevels")->currentText(), "Alle");
        EXPECT_EQ(w.control<lw::DateBox>("txtFromDate")->edit()->displayText(), "14.03.2024");
        EXPECT_TRUE(w.window->close());
    }
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    for (const auto& [key, value] : stored)
        EXPECT_EQ(settings.value(key).toString(), value) << key.toStdString();
}

// A right-to-left locale mirrors the windows even though the program has no translation
// into its language; the application goes back to left-to-right once it is left.
TEST(Translations, HebrewMirrorsTheWindowWithoutATranslation)
{
    TempTree scratch;
    lw::test::testApplication();
    {
        // The mirroring comes from the locale alone: no program translation is found, and the
        // captions stay English, as the check on "&Export" shows.
        const lw::Translations hebrew(kTranslations, QLocale(QStringLiteral("he_IL")));
        EXPECT_FALSE(hebrew.programTranslated());
        WindowUnderTest w(scratch.path("Tabulist.conf"));
        EXPECT_EQ(w.window->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(w.control<QAbstractButton>("cmdExport")->text(), "&Export");
        const QWidget* exportButton = w.control<QWidget>("cmdExport");
        const QWidget* printButton = w.control<QWidget>("cmdPrint");
        // Shown before measuring, so that the layout has placed the buttons. Their positions are
        // mapped to the window because x() counts from the parent, which need not be the same for
        // both.
        w.window->show();
        EXPECT_GT(exportButton->mapTo(w.window.get(), QPoint()).x(), printButton->mapTo(w.window.get(), QPoint()).x())
            << "Export, first in reading order, stands right of Print";
    }
    // Made after the block has destroyed the Hebrew object; a direction left behind by it would
    // show here.
    WindowUnderTest english(scratch.path("Tabulist.conf"));
    EXPECT_EQ(english.window->layoutDirection(), Qt::LeftToRight);
}

// What the window shows of a problem the layers below it found.
QString settingsProblemShown(const std::string& settingsFile)
{
    // The window is put together by hand because the problem has to be passed in through the
    // setup.
    lw::QSettingsBackend settings(settingsFile);
    lw::MainWindowSetup setup;
    setup.settings = &settings;
    setup.locale = &lw::test::usLocale;
    setup.helpFile = QStringLiteral("/nonexistent/TABULIST.html");
    setup.openUrl = [](const QUrl&) { return true; };
    // Called before the window is made, so the broken file is already out of the way when the
    // window reads its settings.
    setup.settingsProblem = settings.setBrokenFileAside();
    lw::MainWindow window(std::move(setup));
    window.show();
    QMessageBox* box = nullptr;
    // The box comes up only once events are handled, hence the wait. If it is never made, the
    // pointer stays null and the empty string returned fails the caller's comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        box = window.findChild<QMessageBox*>(QStringLiteral("settingsProblemBox"));
        return box && box->isVisible();
    }));
    return box ? box->text() : QString();
}

// Drives an export to its failure message. The steps are used in order: the first modal window is
// the file dialog, the second the message box about the refused export.
QString exportFailureShown(const std::string& settingsFile, const QString& folder, const QString& exportFile)
{
    WindowUnderTest w(settingsFile, QStringList{folder});
    QString message;
    ModalAnswers answers({[&](QWidget* modal) {
                              auto* dialog = qobject_cast<QFileDialog*>(modal);
                              ASSERT_NE(dialog, nullptr);
                              dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(exportFile);
                              // QFileDialog declares accept() protected while QDialog has it
                              // public. The call is virtual, so the file dialog's own version
                              // still runs.
                              static_cast<QDialog*>(dialog)->accept();
                          },
                          [&](QWidget* failure) {
                              message = lw::test::messageBoxText(failure);
                              failure->close();
                          }});
    w.click("cmdExport");
    EXPECT_EQ(answers.answered(), 2);
    return message;
}

QString libraryProblemShown(const std::string& libraryFile)
{
    std::string problem;
    // What is returned comes from the window's label and not from `problem`. A missing label gives
    // an empty string, which the caller's comparison rejects.
    lw::LibraryWindow window(*lw::libraryLocationFrom(libraryFile, problem), nullptr);
    window.show();
    auto* shown = window.findChild<QLabel*>(QStringLiteral("lblLibraryProblem"));
    return shown ? shown->text() : QString();
}

// A problem found below the window (a settings file it cannot take, an export the output
// refuses, a file that is no library) is told in German under the German translation and
// word for word in English without one.
TEST(Translations, ProblemsFoundBelowTheWindowAreToldInTheWindowsLanguage)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "abc");
    scratch.file("notes.sqlite", "not a database at all");
    scratch.folder("out");
    const std::string link = scratch.path("out/list.txt");
    // The link points to a name that does not exist beside it, so the export meets a link without
    // a target and not merely an absent file.
    ASSERT_EQ(::symlink("nowhere.txt", link.c_str()), 0);
    const std::string settings = scratch.path("config/Tabulist.conf");
    const std::string library = scratch.path("notes.sqlite");
    // The export has a settings file of its own, so the malformed one of the first case cannot
    // influence it.
    const std::string exportSettings = scratch.path("export/Tabulist.conf");
    lw::test::testApplication();

    // shown is a function because every case runs twice, once in each language. The expected texts
    // are put together at run time, since they contain scratch paths.
    struct Case {
        const char* name;
        std::function<QString()> shown;
        std::string english;
        std::string german;
    };
    const Case cases[] = {
        {"a malformed settings file",
         [&] {
             // Written anew on each run: the first one has set the broken file aside as .bak, and
             // without a fresh file the German run would have no problem to tell.
             scratch.file("config/Tabulist.conf", "[General]\njunk line\n");
             return settingsProblemShown(settings);
         },
         "The settings file " + settings + " is malformed. The defaults are used instead; the file is kept as " + settings + ".bak.",
         "Die Einstellungsdatei " + settings + " ist fehlerhaft. Stattdessen gelten die Voreinstellungen; die Datei wird als " +
             settings + ".bak aufbewahrt."},
        {"an export through a link that leads nowhere",
         [&] { return exportFailureShown(exportSettings, QString::fromStdString(scratch.path("tree")), QString::fromStdString(link)); },
         link + ": the link leads to no file, and none is made through it",
         link + ": der Link führt zu keiner Datei, und durch ihn wird keine angelegt"},
        {"a file that is no library", [&] { return libraryProblemShown(library); },
         library + " is no library (not an SQLite database, or damaged); it is left as it is",
         library + " ist keine Bibliothek (keine SQLite-Datenbank oder beschädigt); die Datei bleibt, wie sie ist"},
    };
    // The English run comes first, while no translation is alive. The German object ends with each
    // pass of the loop, so the next case starts in English again.
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown().toStdString(), c.english) << c.name;
        const lw::Translations german(kTranslations, QLocale(QStringLiteral("de_DE")));
        EXPECT_EQ(c.shown().toStdString(), c.german) << c.name;
    }
}

} // namespace
