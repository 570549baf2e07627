#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <vector>

#include "details/media/media_worker.h"
#include "details/worker_details_support.h"
#include "support/child_process.h"
#include "support/temp_tree.h"

extern char** environ;

namespace {

constexpr const char* kFolderVariable = "LW_TEST_HANGING_FOLDER";
constexpr std::chrono::seconds kLimit {30};

struct ProcessState {
    pid_t parent = 0;
    char state = '?';
};

// Every process of the machine by its /proc/PID/stat.
std::map<pid_t, ProcessState> processes()
{
    std::map<pid_t, ProcessState> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "PID (COMMAND) STATE PARENT ...", where the command may hold spaces and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos || close + 4 > line.size())
            continue;
        ProcessState process;
        process.state = line[close + 2];
        process.parent = static_cast<pid_t>(std::atol(line.c_str() + close + 4));
        found[static_cast<pid_t>(std::stol(name))] = process;
    }
    return found;
}

std::vector<pid_t> descendantsOf(pid_t root, const std::map<pid_t, ProcessState>& all)
{
    std::vector<pid_t> found {root};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const auto& [pid, process] : all) {
            if (process.parent == found[i])
                found.push_back(pid);
        }
    }
    found.erase(found.begin());
    return found;
}

// Run in a process of its own by the test below: a listing whose detail read hangs in a library,
// which it waits for the hour.
TEST(WorkerLifetime, DISABLED_AListingThatHangsOnAFile)
{
    const char* folderPath = std::getenv(kFolderVariable);
    ASSERT_NE(folderPath, nullptr);
    lw::MediaWorker worker(LW_DETAILS_WORKER_DOUBLE, std::chrono::hours(1));
    const lw::test::Folder folder(folderPath);
    lw::ListingOptions options;
    options.MP3Info = true;
    options.AllFormats = true;
    (void)lw::test::linesOf(folder, "hangs.flac", options, worker);
}

// The worker's processes never outlive a listing that died, not even one stuck in a library.
TEST(WorkerLifetime, TheWorkersProcessesEndWithAListingThatDied)
{
    lw::test::TempTree tree;
    tree.file("hangs.flac", "LW-TEST-HANG and then some");
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=WorkerLifetime.DISABLED_AListingThatHangsOnAFile";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* const arguments[] = {self.data(), filter.data(), disabled.data(), nullptr};
    std::vector<std::string> variables {std::string(kFolderVariable) + "=" + tree.root()};
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t listing = -1;
    ASSERT_EQ(::posix_spawn(&listing, self.c_str(), nullptr, nullptr, arguments, environment.data()), 0);

    // The helper spins in its loop: a process that runs below the launcher, which is the
    // listing's child (the launcher itself runs while it loads its libraries).
    std::vector<pid_t> workers;
    const auto giveUpAt = std::chrono::steady_clock::now() + kLimit;
    bool hanging = false;
    while (!hanging && std::chrono::steady_clock::now() < giveUpAt) {
        const auto all = processes();
        workers = descendantsOf(listing, all);
        for (const pid_t worker : workers)
            hanging = hanging || (all.at(worker).state == 'R' && all.at(worker).parent != listing);
    }
    ::kill(listing, SIGKILL);
    lw::test::waitForExit(listing);
    ASSERT_TRUE(hanging) << "no worker came to hang";

    const auto living = [&] {
        const auto all = processes();
        std::vector<pid_t> found;
        for (const pid_t worker : workers) {
            if (const auto process = all.find(worker); process != all.end() && process->second.state != 'Z')
                found.push_back(worker);
        }
        return found;
    };
    std::vector<pid_t> left = living();
    while (!left.empty() && std::chrono::steady_clock::now() < giveUpAt + kLimit)
        left = living();
    EXPECT_TRUE(left.empty()) << left.size() << " processes of the worker outlived the listing";
    for (const pid_t worker : left)
        ::kill(worker, SIGKILL);
}

} // namespace
