#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "support/wait_until.h"

namespace {

using lw::test::TempTree;
using lw::test::quoted;
using lw::test::readWholeFile;
using lw::test::waitUntil;

struct CliResult {
    int exitCode = -1;
    std::string stderrText;
};

CliResult runCli(const TempTree& scratch, const std::string& arguments)
{
    const std::string errors = scratch.path("stderr.txt");
    const std::string command = "cd " + quoted(scratch.root()) + " && timeout -s KILL 60 " + quoted(LW_BINARY) + " " + arguments +
                                " 2>" + quoted(errors) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(errors)};
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether `pid` holds a file of `folder` open other than `target`: the new file it writes
// there, named or not, before it takes the target's place.
bool writesBeside(pid_t pid, const std::string& folder, const std::string& target)
{
    const std::string descriptors = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& entry : folderEntries(descriptors)) {
        char link[4096];
        const ssize_t length = ::readlink((descriptors + "/" + entry).c_str(), link, sizeof link);
        const std::string opened = length > 0 ? std::string(link, static_cast<std::size_t>(length)) : std::string();
        if (opened.rfind(folder + "/", 0) == 0 && opened != folder + "/" + target)
            return true;
    }
    return false;
}

pid_t startCli(const TempTree& scratch, const std::vector<std::string>& arguments)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int errors = ::open(scratch.path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errors, STDERR_FILENO);
        std::vector<char*> argv {const_cast<char*>(LW_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(LW_BINARY, argv.data());
        ::_exit(127);
    }
    return child;
}

int waitForExit(pid_t child)
{
    int status = 0;
    const bool ended = waitUntil(std::chrono::seconds(60), [&] { return ::waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A tree whose listing with hashes takes a while (reading a large sparse file, about a
// second for each 512 MiB), so that a run is caught in the middle.
void slowTree(TempTree& scratch, std::uint64_t zeros)
{
    scratch.file("tree/a.txt", "a");
    scratch.sparseFile("tree/zeros.bin", zeros);
}

// In a folder that is sticky and writable by all, another user's link is no way to the
// user's output: whether it leads to a file of its owner's choosing or to nothing, nothing
// is written through it, by any output.
TEST(OutputTarget, AnotherUsersLinkInASharedFolderIsNeverFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link needs root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    scratch.file("outside/victim.txt", "precious\n");
    scratch.folder("pub");
    ASSERT_EQ(::chmod(scratch.path("pub").c_str(), 01777), 0);
    ASSERT_EQ(runCli(scratch, "tree -o catalogue.json").exitCode, 0);

    struct Link {
        const char* name;
        std::string target;
    } links[] = {{"pub/l.txt", scratch.path("outside/victim.txt")}, {"pub/d.txt", scratch.path("outside/made.txt")}};
    for (const auto& link : links) {
        scratch.symlink(link.name, link.target);
        ASSERT_EQ(::lchown(scratch.path(link.name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const std::string outputs[] = {"tree --format txt -o ", "tree --format csv -o ", "tree --format html -o ",
                                   "tree --format json -o ", "tree --pdf ",          "--compare catalogue.json tree -o "};
    for (const auto& link : links) {
        for (const std::string& output : outputs) {
            const auto result = runCli(scratch, output + link.name);
            EXPECT_EQ(result.exitCode, 2) << output << link.name;
            EXPECT_NE(result.stderrText.find(std::string(link.name) + ": a link that another user put in a shared folder"),
                      std::string::npos)
                << output << link.name << ": " << result.stderrText;
            EXPECT_EQ(readWholeFile(scratch.path("outside/victim.txt")), "precious\n") << output << link.name;
            EXPECT_EQ(folderEntries(scratch.path("outside")), std::vector<std::string> {"victim.txt"}) << output << link.name;
        }
    }

    // The user's own link there is the user's choice, followed as ever; the link stays a link.
    scratch.file("outside/mine.txt", "old\n");
    scratch.symlink("pub/mine.txt", scratch.path("outside/mine.txt"));
    ASSERT_EQ(runCli(scratch, "tree -o pub/mine.txt").exitCode, 0);
    EXPECT_EQ(readWholeFile(scratch.path("outside/mine.txt")).rfind("Directory of: ", 0), 0u);
    struct stat link {};
    EXPECT_TRUE(::lstat(scratch.path("pub/mine.txt").c_str(), &link) == 0 && S_ISLNK(link.st_mode));
}

// However it is named, the catalogue never receives the report of its own comparison.
TEST(OutputTarget, TheCompareReportIsNeverWrittenOntoItsCatalogue)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    scratch.folder("other");
    ASSERT_EQ(runCli(scratch, "tree -o catalogue.json").exitCode, 0);
    const std::string catalogue = readWholeFile(scratch.path("catalogue.json"));
    scratch.symlink("link.json", "catalogue.json");
    scratch.hardLink("second.json", "catalogue.json");
    scratch.file("tree/b.txt", "b"); // a difference, so there would be a report to write

    const std::string targets[] = {"-o catalogue.json", "-o other/../catalogue.json", "-o " + quoted(scratch.path("catalogue.json")),
                                   "-o link.json",      "-o second.json",             ">> catalogue.json",
                                   "-o - >> link.json"};
    for (const std::string& target : targets) {
        const auto result = runCli(scratch, "--compare catalogue.json tree " + target);
        EXPECT_EQ(result.exitCode, 2) << target;
        EXPECT_NE(result.stderrText.find(": this is the catalogue compared with; the report is not written over it"), std::string::npos)
            << target << ": " << result.stderrText;
        EXPECT_EQ(readWholeFile(scratch.path("catalogue.json")), catalogue) << target;
    }
    EXPECT_EQ(folderEntries(scratch.root()),
              (std::vector<std::string> {"catalogue.json", "link.json", "other", "second.json", "stderr.txt", "tree"}));
}

// An interrupted re-making of a catalogue leaves the complete one it was to replace, and
// nothing beside it.
TEST(OutputTarget, SigtermWhileRemakingACatalogueKeepsThePreviousOne)
{
    TempTree scratch;
    slowTree(scratch, 4ull << 30);
    scratch.folder("out");
    ASSERT_EQ(runCli(scratch, "tree --no-hidden -o out/keep.json").exitCode, 0);
    const std::string previous = readWholeFile(scratch.path("out/keep.json"));
    ASSERT_NE(previous.find("{\"kind\":\"totals\""), std::string::npos) << previous.substr(0, 300);

    const pid_t child = startCli(scratch, {scratch.path("tree"), "--hash", "sha256", "-o", scratch.path("out/keep.json")});
    ASSERT_GT(child, 0);
    const bool begun = waitUntil(std::chrono::seconds(20), [&] { return writesBeside(child, scratch.path("out"), "keep.json"); });
    ::kill(child, SIGTERM);
    const int exitCode = waitForExit(child);
    ASSERT_TRUE(begun) << "the run never began its new file";
    EXPECT_EQ(exitCode, 143) << readWholeFile(scratch.path("stderr.txt"));
    EXPECT_EQ(readWholeFile(scratch.path("out/keep.json")), previous);
    EXPECT_EQ(folderEntries(scratch.path("out")), std::vector<std::string> {"keep.json"});
}

// The folder of the output removed during the run takes the listing with it: a failure,
// never a success with nothing to show.
TEST(OutputTarget, TheOutputsFolderRemovedDuringTheRunIsAFailure)
{
    TempTree scratch;
    slowTree(scratch, 512ull << 20);
    scratch.folder("out");
    const pid_t child = startCli(scratch, {scratch.path("tree"), "--hash", "sha256", "-o", scratch.path("out/list.json")});
    ASSERT_GT(child, 0);
    const bool begun = waitUntil(std::chrono::seconds(20), [&] { return writesBeside(child, scratch.path("out"), "list.json"); });
    const bool removed = ::rmdir(scratch.path("out").c_str()) == 0;
    const int exitCode = waitForExit(child);
    ASSERT_TRUE(begun && removed);
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(readWholeFile(scratch.path("stderr.txt")), "listwright: " + scratch.path("out/list.json") + ": No such file or directory\n");
}

// A catalogue kept in the tree it lists, made anew or over the last one, does not list
// itself, whatever its stage.
TEST(OutputTarget, ACatalogueInsideItsTreeIsNotListedInItself)
{
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    scratch.file("tree/sub/b.txt", "bb");
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runCli(scratch, "tree -o tree/sub/self.json").exitCode, 0);
        const std::string catalogue = readWholeFile(scratch.path("tree/sub/self.json"));
        EXPECT_EQ(catalogue.find("self.json"), std::string::npos) << catalogue;
        EXPECT_NE(catalogue.find("{\"kind\":\"totals\",\"folders\":2,\"files\":2,\"bytes\":3,"), std::string::npos) << catalogue;
    }
}

} // namespace
