#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <sys/wait.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/window_under_test.h"
#include "ui/widgets/date_box.h"

namespace {

using lw::test::TempTree;
using lw::test::WindowUnderTest;
using lw::test::quoted;
using lw::test::readWholeFile;

// The locales a saved range is read back under: no order, day first, year first.
const char* const kLocales[] = {"C.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8"};

bool localeIsInstalled(const char* name)
{
    const locale_t locale = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale)
        ::freelocale(locale);
    return locale != static_cast<locale_t>(nullptr);
}

// Files on either side of the March 2020 range and on its first and last minutes.
struct DatedTree {
    DatedTree()
    {
        tree.file("list/feb29.txt", "x", TempTree::localTime(2020, 2, 29, 23, 59));
        tree.file("list/mar01.txt", "x", TempTree::localTime(2020, 3, 1, 0, 0));
        tree.file("list/mar15.txt", "x", TempTree::localTime(2020, 3, 15, 12, 0));
        tree.file("list/mar31.txt", "x", TempTree::localTime(2020, 3, 31, 23, 59));
        tree.file("list/apr01.txt", "x", TempTree::localTime(2020, 4, 1, 0, 1));
        tree.folder("config/Quillon");
    }
    std::string settingsFile() const { return tree.path("config/Quillon/Tabulist.conf"); }

    struct Listing {
        int exitCode = -1;
        std::string text;
        std::string errors;
    };
    // The command line's listing with the stored settings, under `locale`.
    Listing listUnder(const char* locale) const
    {
        const std::string out = tree.path("out.txt");
        const std::string errors = tree.path("errors.txt");
        std::remove(out.c_str());
        const std::string command = "env -u LANGUAGE -u LANG LC_ALL=" + std::string(locale) +
                                    " XDG_CONFIG_HOME=" + quoted(tree.path("config")) + " " + quoted(LW_BINARY) + " " +
                                    quoted(tree.path("list")) + " --use-settings --quiet -o " + quoted(out) + " 2>" +
                                    quoted(errors) + " </dev/null";
        const int status = lw::test::runShell(command);
        Listing listing;
        listing.exitCode = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        listing.errors = readWholeFile(errors);
        if (listing.exitCode == 0)
            listing.text = readWholeFile(out);
        return listing;
    }

    TempTree tree;
};

std::string listedNames(const std::string& listing)
{
    std::string names;
    for (const char* name : {"feb29.txt", "mar01.txt", "mar15.txt", "mar31.txt", "apr01.txt"}) {
        if (listing.find(name) != std::string::npos)
            names += std::string(names.empty() ? "" : " ") + name;
    }
    return names;
}

class StoredDateRange : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* locale : kLocales) {
            if (!localeIsInstalled(locale))
                GTEST_SKIP() << locale << " is not installed (scripts/setup.sh test generates it)";
        }
    }
};

// A range entered in the window under en_US lists the same files wherever the settings are
// read: a cron job under C.UTF-8, a German or a Japanese session.
TEST_F(StoredDateRange, SavedFromTheWindowListsTheSameFilesUnderEveryLocale)
{
    DatedTree dated;
    {
        WindowUnderTest w(dated.settingsFile());
        w.control<QCheckBox>("chkDateRange")->setChecked(true);
        for (const auto& [name, typed] : {std::pair{"txtFromDate", "03012020"}, std::pair{"txtToDate", "03312020"}}) {
            auto* box = w.control<lw::DateBox>(name);
            box->edit()->setCursorPosition(0);
            QTest::keyClicks(box->edit(), typed);
        }
        ASSERT_EQ(w.control<lw::DateBox>("txtFromDate")->boxText(), "03/01/2020");
        EXPECT_TRUE(w.window->close());
    }
    for (const char* locale : kLocales) {
        const auto listing = dated.listUnder(locale);
        ASSERT_EQ(listing.exitCode, 0) << locale << ": " << listing.errors;
        EXPECT_EQ(listedNames(listing.text), "mar01.txt mar15.txt mar31.txt") << locale;
        EXPECT_NE(listing.text.find("2020"), std::string::npos) << locale << ": the heading shows the range";
    }
}

// Settings saved before dates had one form hold the box text of an unknown order: a date
// only one order reads is taken, one that reads as two days is refused, never guessed.
TEST_F(StoredDateRange, AnOldFormDateOfUnknownOrderIsRefused)
{
    DatedTree dated;
    dated.tree.file("config/Quillon/Tabulist.conf", "[General]\nDateRange=1\nFromDate=03/01/2020\nToDate=03/31/2020\n");
    const std::string problem = "The stored setting FromDate \"03/01/2020\" is 2020-03-01 or 2020-01-03";
    for (const char* locale : kLocales) {
        // Said in the language of the locale where there is a translation for it.
        const std::string told = std::string_view(locale).starts_with("de_")
            ? "Die gespeicherte Einstellung FromDate „03/01/2020“ ist 2020-03-01 oder 2020-01-03"
            : problem;
        const auto listing = dated.listUnder(locale);
        EXPECT_EQ(listing.exitCode, 2) << locale;
        EXPECT_NE(listing.errors.find(told), std::string::npos) << locale << ": " << listing.errors;
        EXPECT_NE(listing.errors.find("--from"), std::string::npos) << listing.errors;
    }

    // The window shows that box empty, says why, and keeps the date that can be told.
    WindowUnderTest w(dated.settingsFile());
    w.window->show();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        box = w.window->findChild<QMessageBox*>(QStringLiteral("settingsProblemBox"));
        return box && box->isVisible();
    }));
    EXPECT_NE(box->text().toStdString().find(problem), std::string::npos) << box->text().toStdString();
    box->close();
    EXPECT_EQ(w.control<lw::DateBox>("txtFromDate")->boxText(), "  /  /    ");
    EXPECT_EQ(w.control<lw::DateBox>("txtToDate")->boxText(), "03/31/2020");
    EXPECT_TRUE(w.window->close());
}

} // namespace
