#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <sys/stat.h>

#include "platform/settings_backend.h"
#include "support/listing_fixture.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/main_window/main_window.h"

namespace {

using lw::test::TempTree;
using lw::test::readWholeFile;
using namespace std::string_literals;

// A settings file the window cannot take in is told of once, as the window shows, in a box
// above the window that does not hold the start up; the window starts with the defaults,
// keeps the file as FILE.bak byte for byte and writes at close, without a word more, a file
// of valid settings only.
TEST(BrokenSettings, AreToldAtStartKeptAsideAndReplacedAtClose)
{
    struct Case {
        const char* name;
        std::string content; // empty: a FIFO
        const char* problem;
    } cases[] = {
        {"malformed", "[General\nIncludeFiles=*.txt\njunk line \x01\n", " is malformed."},
        {"a junk line", "[General]\nIncludeFiles=*.txt\njunk line\nFontSize=3\n", " is malformed."},
        {"a value without a name", "[General]\nIncludeFiles=*.txt\n=novalue\n", " is malformed."},
        {"binary bytes", "[General]\nIncludeFiles=*.txt\n\x00\x01\xff\xfe\x7f\n"s, " is malformed."},
        {"a FIFO", "", " cannot be read."},
    };
    for (const auto& c : cases) {
        TempTree scratch;
        const std::string file = scratch.path("config/Tabulist.conf");
        if (c.content.empty()) {
            scratch.folder("config");
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else {
            scratch.file("config/Tabulist.conf", c.content);
        }
        lw::test::testApplication();
        lw::QSettingsBackend settings(file);
        lw::MainWindowSetup setup;
        setup.settings = &settings;
        setup.locale = &lw::test::usLocale;
        setup.helpFile = QStringLiteral("/nonexistent/TABULIST.html");
        setup.openUrl = [](const QUrl&) { return true; };
        setup.settingsProblem = settings.setBrokenFileAside();
        auto window = std::make_unique<lw::MainWindow>(std::move(setup));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

        QMessageBox* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            box = window->findChild<QMessageBox*>(QStringLiteral("settingsProblemBox"));
            return box && box->isVisible();
        })) << c.name;
        EXPECT_EQ(box->windowModality(), Qt::NonModal) << c.name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
        // Above the window it belongs to, not behind it.
        EXPECT_EQ(box->parentWidget(), window.get()) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; })) << c.name;
        EXPECT_EQ(window->findChildren<QMessageBox*>().size(), 1) << c.name;
        const std::string told = box->text().toStdString();
        EXPECT_EQ(told, "The settings file " + file + c.problem + " The defaults are used instead; the file is kept as " + file +
                            ".bak.")
            << c.name;
        box->close();
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("txtFilespec"))->text(), QStringLiteral("*.*")) << c.name;

        {
            lw::test::ModalAnswers noneExpected({});
            window->close();
            EXPECT_EQ(noneExpected.unexpected(), 0) << c.name << ": a box at exit";
        }
        window.reset();
        struct stat kept {};
        ASSERT_EQ(::lstat((file + ".bak").c_str(), &kept), 0) << c.name;
        EXPECT_EQ(c.content.empty() ? S_ISFIFO(kept.st_mode) : readWholeFile(file + ".bak") == c.content, true) << c.name;
        // Written afresh: every line a group or a setting, the stored defaults among them.
        const std::string written = readWholeFile(file);
        EXPECT_NE(written.find("IncludeFiles=*.*\n"), std::string::npos) << written;
        EXPECT_EQ(written.find("junk"), std::string::npos) << written;
        EXPECT_EQ(written.find("novalue"), std::string::npos) << written;
        EXPECT_EQ(lw::QSettingsBackend(file).readProblem(), "") << c.name;
    }
}

} // namespace
