#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

#include "library/library_database.h"
#include "library/library_import.h"
#include "library/library_support.h"
#include "library/library_volume.h"
#include "library/postgres_server.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "support/window_under_test.h"
#include "ui/library/library_choice_dialog.h"
#include "ui/library/library_window.h"

namespace {

using lw::test::CatalogueFile;
using lw::test::ModalAnswers;
using lw::test::TempTree;
using lw::test::readWholeFile;

constexpr int kWaitMs = 20000;

// An environment variable set for the test, put back as it was afterwards.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* before = std::getenv(name))
            before_ = before;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (before_)
            ::setenv(name_, before_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> before_;
};

// A library holding one volume of the given label, filed from a catalogue written here.
void fileVolume(const std::string& library, const std::string& label, TempTree& scratch)
{
    const std::string catalogue = scratch.path(label + ".json");
    lw::test::writeCatalogue(catalogue, "/media/" + label + "/", {CatalogueFile("", label + ".txt", 10)});
    std::string problem;
    const auto location = lw::libraryLocationFrom(library, problem);
    ASSERT_TRUE(location) << problem;
    lw::LibraryDatabase db(*location, [](const std::string&) {});
    lw::importCatalogue(db, catalogue, label, {});
}

QStringList volumeLabels(lw::LibraryWindow& window)
{
    QStringList labels;
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tvVolumes"));
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        labels << tree->topLevelItem(i)->text(0);
    return labels;
}

QString labelText(lw::LibraryWindow& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisible() ? label->text() : QString();
}

// A main window over a settings file of the test's own, whose default library is under a
// data folder of the test's own too.
struct ChoiceScene {
    explicit ChoiceScene(const std::string& settingsText = {})
    {
        if (!settingsText.empty())
            scratch.file("config/Tabulist.conf", settingsText);
        scratch.file("tree/a.txt", "hello");
        w.emplace(settingsFile(), QStringList {QString::fromStdString(scratch.path("tree"))});
        w->window->show();
    }

    std::string settingsFile() const { return scratch.path("config/Tabulist.conf"); }
    std::string storedChoice() const
    {
        const lw::QSettingsBackend settings(settingsFile());
        const auto stored = settings.read("Library");
        return stored ? lw::storedText(*stored) : "(none)";
    }

    lw::LibraryWindow& libraryWindow()
    {
        w->choose("Library1");
        auto* window = w->window->findChild<lw::LibraryWindow*>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Chooses in the library window's dialog as the user does: `fill` ticks and types, OK.
    void choose(lw::LibraryWindow& window, const std::function<void(lw::LibraryChoiceDialog&)>& fill)
    {
        ModalAnswers answers({[&fill](QWidget* modal) {
            auto* dialog = qobject_cast<lw::LibraryChoiceDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnChooseLibraryOk"));
            ASSERT_TRUE(ok && ok->isEnabled());
            ok->click();
        }});
        window.findChild<QPushButton*>(QStringLiteral("btnChooseLibrary"))->click();
        EXPECT_EQ(answers.answered(), 1);
    }

    TempTree scratch;
    EnvironmentValue dataHome {"XDG_DATA_HOME", scratch.path("data")};
    std::optional<lw::test::WindowUnderTest> w;
};

void typeInto(QWidget& dialog, const char* radio, const char* edit, const std::string& text)
{
    dialog.findChild<QRadioButton*>(QString::fromLatin1(radio))->setChecked(true);
    auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(edit));
    field->clear();
    QTest::keyClicks(field, QString::fromStdString(text));
}

std::string defaultLibrary(const TempTree& scratch)
{
    return scratch.path("data/listwright/library.sqlite");
}

// The settings name the library the window opens and "Add to Library" files into; choosing
// another in the window stores it and shows that one's volumes.
TEST(LibraryChoice, TheStoredChoiceIsTheLibraryTheWindowShowsAndFilesInto)
{
    TempTree libraries;
    const std::string team = libraries.path("shared/team.sqlite");
    fileVolume(team, "team", libraries);
    ChoiceScene scene("[General]\nLibrary=" + team + "\n");
    fileVolume(defaultLibrary(scene.scratch), "home", scene.scratch);

    lw::LibraryWindow& window = scene.libraryWindow();
    EXPECT_EQ(volumeLabels(window), QStringList {"team"});
    EXPECT_TRUE(labelText(window, "lblLibraryLocation").contains(QString::fromStdString(team))) << labelText(window, "lblLibraryLocation").toStdString();

    // A catalogue saved from the window goes to the chosen library, not to the default one.
    {
        ModalAnswers answers({[&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  dialog->selectNameFilter(QStringLiteral("JSON catalogue (*.json)"));
                                  dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(scene.scratch.path("tree.json")));
                                  static_cast<QDialog*>(dialog)->accept();
                              },
                              [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); },
                              [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click(); }});
        scene.w->click("cmdExport");
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() == 3; }, kWaitMs));
        EXPECT_EQ(answers.unexpected(), 0);
    }
    const QStringList filed = volumeLabels(window);
    EXPECT_EQ(filed.size(), 2) << "the open window shows what was filed";
    EXPECT_TRUE(filed.contains("team"));

    scene.choose(window, [](lw::LibraryChoiceDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("rbDefaultLibrary"))->setChecked(true);
    });
    EXPECT_EQ(volumeLabels(window), QStringList {"home"});
    EXPECT_EQ(scene.storedChoice(), "");
    EXPECT_TRUE(labelText(window, "lblLibraryProblem").isEmpty()) << labelText(window, "lblLibraryProblem").toStdString();

    const std::string other = scene.scratch.path("other.sqlite");
    scene.choose(window, [&](lw::LibraryChoiceDialog& dialog) { typeInto(dialog, "rbLibraryFile", "edtLibraryFile", other); });
    EXPECT_EQ(volumeLabels(window), QStringList {}) << "a new file is a new, empty library";
    EXPECT_EQ(scene.storedChoice(), other);
    struct stat made {};
    EXPECT_EQ(::stat(other.c_str(), &made), 0);
}

// A choice that cannot be opened is told in the window; the library open before stays open,
// and the stored choice and what the refused library holds stay as they were.
TEST(LibraryChoice, AChoiceThatCannotBeOpenedLeavesTheOpenLibraryAndTheSetting)
{
    TempTree libraries;
    const std::string team = libraries.path("team.sqlite");
    fileVolume(team, "team", libraries);
    libraries.file("notes.sqlite", "not a database at all");
    ChoiceScene scene("[General]\nLibrary=" + team + "\n");
    lw::LibraryWindow& window = scene.libraryWindow();
    ASSERT_EQ(volumeLabels(window), QStringList {"team"});
    const std::string settingsBefore = readWholeFile(scene.settingsFile());
    const QString locationBefore = labelText(window, "lblLibraryLocation");

    struct Case {
        const char* name;
        const char* radio;
        const char* edit;
        std::string typed;
        const char* told; // a part of the message
    } cases[] = {
        {"a file that is no library", "rbLibraryFile", "edtLibraryFile", libraries.path("notes.sqlite"), "notes.sqlite"},
        {"an address without a database", "rbPostgresLibrary", "edtLibraryAddress", "postgresql://lw:Hidden-1@localhost", "postgresql://"},
        {"a server that is not there", "rbPostgresLibrary", "edtLibraryAddress",
         "postgresql://lw@localhost/none?host=" + libraries.path("no-server") + "&port=5432", "cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.choose(window, [&](lw::LibraryChoiceDialog& dialog) { typeInto(dialog, c.radio, c.edit, c.typed); });
        const QString told = labelText(window, "lblLibraryProblem");
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.toStdString();
        EXPECT_FALSE(told.contains("Hidden-1")) << "a password typed is not shown";
        EXPECT_EQ(volumeLabels(window), QStringList {"team"});
        EXPECT_EQ(labelText(window, "lblLibraryLocation"), locationBefore);
        EXPECT_EQ(readWholeFile(scene.settingsFile()), settingsBefore);
        EXPECT_EQ(scene.storedChoice(), team);
    }
    EXPECT_EQ(readWholeFile(libraries.path("notes.sqlite")), "not a database at all");
}

// A stored choice that names no library is told, and nothing is filed anywhere else.
TEST(LibraryChoice, AStoredChoiceThatNamesNoLibraryIsToldInTheWindow)
{
    ChoiceScene scene("[General]\nLibrary=relative/library.sqlite\n");
    lw::LibraryWindow& window = scene.libraryWindow();
    const QString told = labelText(window, "lblLibraryProblem");
    EXPECT_TRUE(told.contains("relative/library.sqlite")) << told.toStdString();
    EXPECT_EQ(volumeLabels(window), QStringList {});
    struct stat made {};
    EXPECT_NE(::stat(defaultLibrary(scene.scratch).c_str(), &made), 0) << "the default library is not made in its place";
}

bool serverHere()
{
    return lw::test::PostgresServer::installed();
}

// A PostgreSQL library chosen in the window shows its volumes; a password typed in the
// address is used for the session but neither shown nor stored.
TEST(LibraryChoice, APostgresqlLibraryChosenInTheWindowShowsItsVolumesAndKeepsNoPassword)
{
    if (!serverHere())
        GTEST_SKIP() << "the PostgreSQL server binaries (Debian package postgresql) are not installed";
    lw::test::PostgresServer server;
    ASSERT_EQ(server.problem(), "");
    TempTree libraries;
    const std::string password = "Secret-Word-42";
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> typed; // from the address without password
    } cases[] = {
        {"in the user part", [&](const std::string& address) { return std::string(address).replace(address.find("lw@"), 3, "lw:" + password + "@"); }},
        {"as a query item", [&](const std::string& address) { return address + "&password=" + password; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string address = server.newDatabase();
        ASSERT_FALSE(address.empty());
        fileVolume(address, "shared", libraries);
        ChoiceScene scene;
        lw::LibraryWindow& window = scene.libraryWindow();
        scene.choose(window, [&](lw::LibraryChoiceDialog& dialog) { typeInto(dialog, "rbPostgresLibrary", "edtLibraryAddress", c.typed(address)); });
        EXPECT_EQ(volumeLabels(window), QStringList {"shared"}) << labelText(window, "lblLibraryProblem").toStdString();
        const QString location = labelText(window, "lblLibraryLocation");
        EXPECT_TRUE(location.contains(QString::fromStdString(address.substr(0, address.find('?'))))) << location.toStdString();
        EXPECT_FALSE(location.contains(QString::fromStdString(password))) << location.toStdString();
        const std::string stored = readWholeFile(scene.settingsFile());
        EXPECT_EQ(stored.find(password), std::string::npos) << stored;
        EXPECT_EQ(scene.storedChoice(), address);
    }
}

// A server that wants a password gets it from libpq's own means when they hold one, else
// from the window, where it is asked for; it is never stored.
TEST(LibraryChoice, AServerThatAsksForAPasswordGetsItFromLibpqOrFromTheWindow)
{
    if (!serverHere())
        GTEST_SKIP() << "the PostgreSQL server binaries (Debian package postgresql) are not installed";
    lw::test::PostgresServer server;
    ASSERT_EQ(server.problem(), "");
    TempTree libraries;
    const std::string password = "Keeper-Pass-7";
    const std::string address = server.newPasswordDatabase("keeper", password);
    ASSERT_FALSE(address.empty());
    libraries.file("pgpass", "*:*:*:keeper:" + password + "\n");
    ASSERT_EQ(::chmod(libraries.path("pgpass").c_str(), 0600), 0);
    {
        EnvironmentValue given("PGPASSWORD", password);
        fileVolume(address, "guarded", libraries);
    }
    EnvironmentValue noPassword("PGPASSWORD", std::nullopt);
    EnvironmentValue noPasswordFile("PGPASSFILE", libraries.path("no-pgpass"));

    // Asked in the window: the views stay on the library open before until it is given.
    {
        ChoiceScene scene;
        lw::LibraryWindow& window = scene.libraryWindow();
        scene.choose(window, [&](lw::LibraryChoiceDialog& dialog) { typeInto(dialog, "rbPostgresLibrary", "edtLibraryAddress", address); });
        auto* row = window.findChild<QWidget*>(QStringLiteral("pnlLibraryPassword"));
        ASSERT_TRUE(row->isVisible()) << labelText(window, "lblLibraryProblem").toStdString();
        EXPECT_TRUE(labelText(window, "lblLibraryProblem").contains("asks for a password")) << labelText(window, "lblLibraryProblem").toStdString();
        EXPECT_EQ(scene.storedChoice(), "(none)");

        auto* field = window.findChild<QLineEdit*>(QStringLiteral("edtLibraryPassword"));
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, "wrong");
        window.findChild<QPushButton*>(QStringLiteral("btnConnectLibrary"))->click();
        EXPECT_TRUE(row->isVisible());
        EXPECT_EQ(volumeLabels(window), QStringList {});
        EXPECT_EQ(scene.storedChoice(), "(none)");

        QTest::keyClicks(field, QString::fromStdString(password));
        window.findChild<QPushButton*>(QStringLiteral("btnConnectLibrary"))->click();
        EXPECT_EQ(volumeLabels(window), QStringList {"guarded"}) << labelText(window, "lblLibraryProblem").toStdString();
        EXPECT_FALSE(row->isVisible());
        EXPECT_EQ(readWholeFile(scene.settingsFile()).find(password), std::string::npos);
        EXPECT_EQ(scene.storedChoice().substr(0, 21), "postgresql://keeper@l");

        // Kept for the session: the window made again opens without asking.
        window.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene.w->window->findChild<lw::LibraryWindow*>() == nullptr; }, kWaitMs));
        lw::LibraryWindow& again = scene.libraryWindow();
        EXPECT_EQ(volumeLabels(again), QStringList {"guarded"}) << labelText(again, "lblLibraryProblem").toStdString();
    }

    // From libpq's own means, the stored choice opens without a word.
    const std::string stored = "[General]\nLibrary=" + address + "\n";
    struct Means {
        const char* name;
        const char* variable;
        std::string value;
    } means[] = {{"the password file", "PGPASSFILE", libraries.path("pgpass")}, {"the environment", "PGPASSWORD", password}};
    for (const Means& m : means) {
        SCOPED_TRACE(m.name);
        EnvironmentValue given(m.variable, m.value);
        ChoiceScene scene(stored);
        lw::LibraryWindow& window = scene.libraryWindow();
        EXPECT_EQ(volumeLabels(window), QStringList {"guarded"}) << labelText(window, "lblLibraryProblem").toStdString();
        EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("pnlLibraryPassword"))->isVisible());
    }
}

} // namespace
