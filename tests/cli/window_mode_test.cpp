#include "app/window_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;

bool wantsWindow(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "listwright");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return lw::wantsMainWindow(static_cast<int>(arguments.size()), argv.data());
}

// Options of the listing ask for the command line; anything else is the window's: folders
// (the first is selected, as a shell's expansion of a pattern gives many) and Qt's own options.
TEST(WindowMode, FoldersAndQtsOwnOptionsOpenTheWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        bool window;
    } cases[] = {
        {{}, true},
        {{"/music/a.mp3", "/music/b.mp3", "/music/c.mp3"}, true},
        {{"-style", "fusion", "/music"}, true},
        {{"-platform", "offscreen", "-reverse", "/music"}, true},
        {{"/music", "-o", "list.txt"}, false},
        {{"/music", "-olist.txt"}, false},
        {{"/music", "-qo", "list.txt"}, false},
        {{"/music", "--output=list.txt"}, false},
        {{"-qwindowtitle", "-o", "/music"}, true}, // Qt's, though it begins with -q; its value too
        {{"--style=fusion", "-reverse", "/music"}, true},
        {{"/music", "--levels", "3"}, false},
        {{"--help"}, false},
        {{"--version"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        EXPECT_EQ(wantsWindow(c.arguments), c.window) << shown;
    }
}

// Runs the program for at most two seconds: 124 when the window was still up by then.
int exitWithinTwoSeconds(const TempTree& scratch, const std::string& arguments)
{
    const std::string command = "XDG_CONFIG_HOME=" + quoted(scratch.path("config")) + " timeout 2 " + quoted(LW_BINARY) + " " +
        arguments + " >/dev/null 2>" + quoted(scratch.path("stderr.txt")) + " </dev/null";
    const int status = lw::test::runShell(command);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowMode, QtTakesItsOptionsAndAnUnknownOptionIsStillRefused)
{
    TempTree scratch;
    scratch.folder("a");
    scratch.folder("b");
    const std::string folders = quoted(scratch.path("a")) + " " + quoted(scratch.path("b"));
    EXPECT_EQ(exitWithinTwoSeconds(scratch, "-platform offscreen -style fusion " + folders), 124)
        << lw::test::readWholeFile(scratch.path("stderr.txt"));
    EXPECT_EQ(exitWithinTwoSeconds(scratch, "-platform offscreen --bogus"), 2);
    EXPECT_NE(lw::test::readWholeFile(scratch.path("stderr.txt")).find("--bogus"), std::string::npos);
}

// Bad usage is exit status 2 whether or not there is a display for the window; only a
// window that was asked for rightly, with nowhere to show it, is an error (1).
TEST(WindowMode, BadUsageIsStatusTwoWithOrWithoutADisplay)
{
    TempTree scratch;
    scratch.folder("tree");
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const std::string offscreen = "env QT_QPA_PLATFORM=offscreen ";
    const std::string tree = quoted(scratch.path("tree"));
    const struct {
        std::string run;
        int status;
        const char* said;
    } cases[] = {
        {noDisplay + quoted(LW_BINARY) + " --bogus", 2, "listwright: unknown option --bogus"},
        {offscreen + quoted(LW_BINARY) + " --bogus", 2, "listwright: unknown option --bogus"},
        {noDisplay + quoted(LW_BINARY) + " -style fusion -x " + tree, 2, "listwright: unknown option -x"},
        {noDisplay + quoted(LW_BINARY) + " " + tree + " -o " + quoted(scratch.path("out.txt")) + " --sort bogus", 2, "--sort takes"},
        {offscreen + quoted(LW_BINARY) + " " + tree + " -o " + quoted(scratch.path("out.txt")) + " --sort bogus", 2, "--sort takes"},
        {noDisplay + quoted(LW_BINARY) + " -style fusion " + tree, 1, "listwright: no display"},
    };
    for (const auto& c : cases) {
        const std::string command = "XDG_CONFIG_HOME=" + quoted(scratch.path("config")) + " " + c.run + " >/dev/null 2>" +
            quoted(scratch.path("stderr.txt")) + " </dev/null";
        const int status = lw::test::runShell(command);
        const std::string said = lw::test::readWholeFile(scratch.path("stderr.txt"));
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.run << "\n" << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.run << "\n" << said;
    }
}

} // namespace
