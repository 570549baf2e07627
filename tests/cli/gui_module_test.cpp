#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "app/gui_module_loader.h"
#include "platform/private_files.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readWholeFile;

struct LoggedRun {
    int exitCode = -1;
    std::string stderrText;
    std::string loaded; // the dynamic loader's account of every file it loaded
};

// Runs `command` (the program and its arguments) with the dynamic loader reporting each
// library it loads, at start or by dlopen, in the process and any it starts.
LoggedRun runLogged(const TempTree& scratch, const std::string& command, const std::string& name)
{
    const std::string logs = scratch.path("loader-" + name);
    std::filesystem::create_directories(logs);
    const std::string line = "export XDG_CONFIG_HOME=" + quoted(scratch.path("config")) + " LD_DEBUG=files LD_DEBUG_OUTPUT=" +
        quoted(logs + "/log") + "; { " + command + "; } >/dev/null 2>" + quoted(scratch.path("stderr.txt")) + " </dev/null";
    const int status = lw::test::runShell(line);
    LoggedRun run {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(scratch.path("stderr.txt")), {}};
    for (const auto& log : std::filesystem::directory_iterator(logs))
        run.loaded += readWholeFile(log.path().string());
    return run;
}

bool mentions(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The command line's export needs Qt Core and ICU only; the display's libraries would cost
// every run their load-time binding.
TEST(GuiModule, TheTextExportLoadsNoDisplayLibrary)
{
    TempTree scratch;
    scratch.file("tree/alpha.txt", "hello");
    const LoggedRun run = runLogged(scratch, quoted(LW_BINARY) + " " + quoted(scratch.path("tree")) + " -o " +
                                           quoted(scratch.path("out.txt")) + " --quiet", "text");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(mentions(readWholeFile(scratch.path("out.txt")), "alpha.txt"));
    ASSERT_TRUE(mentions(run.loaded, "libQt6Core.so")) << "no loader log:\n" << run.loaded;
    for (const char* library : {"libQt6Gui.so", "libQt6Widgets.so", "libQt6PrintSupport.so", lw::kGuiModuleFile})
        EXPECT_FALSE(mentions(run.loaded, library)) << library;
}

// The PDF and the window are drawn by the module, which brings the display's libraries.
TEST(GuiModule, ThePdfAndTheWindowRunThroughTheModule)
{
    TempTree scratch;
    scratch.file("tree/alpha.txt", "hello");
    const std::string module = (std::filesystem::path(LW_BINARY).parent_path() / lw::kGuiModuleFile).string();

    const LoggedRun pdf = runLogged(scratch, quoted(LW_BINARY) + " " + quoted(scratch.path("tree")) + " --pdf " +
                                           quoted(scratch.path("out.pdf")) + " --quiet", "pdf");
    ASSERT_EQ(pdf.exitCode, 0) << pdf.stderrText;
    EXPECT_EQ(readWholeFile(scratch.path("out.pdf")).substr(0, 5), "%PDF-");
    EXPECT_TRUE(mentions(pdf.loaded, "file=" + module)) << pdf.loaded;
    EXPECT_TRUE(mentions(pdf.loaded, "libQt6Gui.so"));

    // The window on a folder, still up when `timeout` ends it (124), as in WindowMode.
    const LoggedRun window = runLogged(scratch, "timeout 2 " + quoted(LW_BINARY) + " -platform offscreen " +
                                              quoted(scratch.path("tree")), "window");
    EXPECT_EQ(window.exitCode, 124) << window.stderrText;
    EXPECT_TRUE(mentions(window.loaded, "file=" + module)) << window.loaded;
    EXPECT_TRUE(mentions(window.loaded, "libQt6Widgets.so"));
}

// A copy of the executable away from its module: the text export still works, the PDF and
// the window end with status 1 and say which file is missing. A module in the current folder
// or on LD_LIBRARY_PATH is not taken instead.
TEST(GuiModule, AMissingModuleIsNamedAndOnlyThePdfAndTheWindowNeedIt)
{
    TempTree scratch;
    scratch.file("tree/alpha.txt", "hello");
    scratch.folder("lone/bin");
    scratch.folder("planted");
    const std::string lone = scratch.path("lone/bin/listwright");
    std::filesystem::copy_file(LW_BINARY, lone);
    std::filesystem::copy_file(std::filesystem::path(LW_BINARY).parent_path() / lw::kGuiModuleFile,
                               scratch.path("planted") + "/" + lw::kGuiModuleFile);
    const std::string expected = lw::privateFileCandidates(scratch.path("lone/bin"), lw::kGuiModuleFile).back();
    // Bounded, for a window that came up after all would not end by itself.
    const std::string start = "cd " + quoted(scratch.path("planted")) + " && LD_LIBRARY_PATH=" + quoted(scratch.path("planted")) +
        " timeout 10 " + quoted(lone) + " " + quoted(scratch.path("tree"));

    const LoggedRun text = runLogged(scratch, start + " -o " + quoted(scratch.path("out.txt")) + " --quiet", "text");
    EXPECT_EQ(text.exitCode, 0) << text.stderrText;
    EXPECT_TRUE(mentions(readWholeFile(scratch.path("out.txt")), "alpha.txt"));

    for (const std::string& arguments : {std::string(" --pdf ") + quoted(scratch.path("out.pdf")), std::string(" -platform offscreen")}) {
        const LoggedRun run = runLogged(scratch, start + arguments, arguments.substr(1, 4));
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_EQ(run.stderrText, "listwright: the window and the PDF output need " + expected +
                                      ", which cannot be loaded: cannot open shared object file: No such file or directory\n");
        EXPECT_FALSE(mentions(run.loaded, "libQt6Gui.so")) << arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.path("out.pdf")));
}

// A module of another build beside the executable: its table's identity, or with the same
// identity the sizes of the structures that follow it, differ from the executable's. The PDF
// is refused with a message that says so before anything of the module is used.
TEST(GuiModule, AModuleOfAnotherBuildIsRefused)
{
    const std::string identity = lw::kGuiBuildIdentity;
    std::string otherIdentity = identity;
    otherIdentity.back() = otherIdentity.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::size_t offset; // from the start of the table's identity
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"identity", 0, otherIdentity, "it belongs to another build of listwright (" + otherIdentity + ")"},
        {"sizes", lw::kGuiBuildIdentitySize, std::string(1, '\x7f'),
         "it belongs to another build of listwright (the same headers built with other settings)"},
    };
    const std::string built = readWholeFile((std::filesystem::path(LW_BINARY).parent_path() / lw::kGuiModuleFile).string());
    const std::size_t table = built.find(identity);
    ASSERT_NE(table, std::string::npos);
    ASSERT_EQ(built.find(identity, table + 1), std::string::npos) << "the identity is in the module twice";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree scratch;
        scratch.file("tree/alpha.txt", "hello");
        scratch.folder("bin");
        const std::string executable = scratch.path("bin/listwright");
        const std::string module = scratch.path("bin") + "/" + lw::kGuiModuleFile;
        std::filesystem::copy_file(LW_BINARY, executable);
        std::string other = built;
        ASSERT_NE(other.compare(table + c.offset, c.bytes.size(), c.bytes), 0);
        other.replace(table + c.offset, c.bytes.size(), c.bytes);
        std::ofstream(module, std::ios::binary) << other;

        const LoggedRun run = runLogged(scratch, "timeout 10 " + quoted(executable) + " " + quoted(scratch.path("tree")) +
                                                     " --pdf " + quoted(scratch.path("out.pdf")) + " --quiet", c.name);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.stderrText,
                  "listwright: the window and the PDF output need " + module + ", which cannot be loaded: " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(scratch.path("out.pdf")));
    }
}

} // namespace
