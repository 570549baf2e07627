#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

#include "listing/status_texts.h"
#include "scan/scan_driver.h"
#include "support/deep_chain.h"
#include "support/listing_fixture.h"
#include "support/temp_tree.h"
#include "transcript_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
using lw::test::TempTree;

constexpr auto kMostCancelLatency = std::chrono::milliseconds(100);
constexpr int kChainLevels = 600;
constexpr int kHugeFolderFiles = 30000;
constexpr int kSmallFolders = 200;

// What the host has seen of the run so far, for a case to decide that its phase has come.
struct Seen {
    const std::vector<std::string>* written = nullptr; // the writer's lines
    std::string status;
    std::string lastHeading;
    long records = 0;
    long checksSinceStatus = 0; // check points since the status last changed
};

// Asks for Cancel from the first check point at which `due` holds for what it has seen,
// and notes when.
class CancellingHost : public lw::RunHost {
public:
    explicit CancellingHost(std::function<bool(const Seen&)> due) : due_(std::move(due)) {}
    void setStatus(const std::string& text) override
    {
        seen.status = text;
        seen.checksSinceStatus = 0;
    }
    void offerCancel(bool) override {}
    void handlePendingInput() override
    {
        ++seen.checksSinceStatus;
        if (!requestedAt && due_(seen)) {
            requestedAt = Clock::now();
            linesAtRequest = seen.written->size();
        }
    }
    bool cancelRequested() const override { return requestedAt.has_value(); }
    void reportReadError(const std::string&) override {}

    Seen seen;
    std::optional<Clock::time_point> requestedAt;
    std::size_t linesAtRequest = 0;

private:
    std::function<bool(const Seen&)> due_;
};

// Two deep chains of long names make the walk and the folder order last; a huge folder and
// a run of small ones make the searching and the writing last.
class Cancel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = new TempTree;
        for (const char* chain : {"deep/a", "deep/b"}) {
            scratch_->folder(chain);
            lw::test::makeDeepChain(scratch_->path(chain), kChainLevels, 200, "abc");
        }
        scratch_->folder("wide/huge");
        const int huge = ::open(scratch_->path("wide/huge").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(huge, 0);
        for (int i = 0; i < kHugeFolderFiles; ++i) {
            const int file = ::openat(huge, lw::test::numbered("file", i, ".txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(file, 0);
            ::close(file);
        }
        ::close(huge);
        // 64 GiB of holes: hashing it would take the better part of a minute.
        scratch_->sparseFile("hashing/huge.bin", 64ull << 30);
        for (int f = 0; f < kSmallFolders; ++f)
            for (int i = 0; i < 10; ++i)
                scratch_->file(lw::test::numbered("wide/small", f, "/") + lw::test::numbered("f", i, ".txt"), "12345");
    }
    static void TearDownTestSuite()
    {
        lw::test::removeDeepTree(scratch_->path("deep"));
        delete scratch_;
        scratch_ = nullptr;
    }

    static TempTree* scratch_;
};

TempTree* Cancel::scratch_ = nullptr;

bool statusStartsWith(const Seen& seen, const std::string& text)
{
    return seen.status.rfind(text, 0) == 0;
}

// Cancel ends the run within 100 ms wherever it comes, and what was written stays a
// listing cut short: whole records, no footer for a folder not finished, no totals.
TEST_F(Cancel, EndsTheRunWithinATenthOfASecondInEveryPhase)
{
    const std::string deep = scratch_->path("deep");
    const std::string wide = scratch_->path("wide");
    const std::string everyFolder = std::to_string(2 * kChainLevels + 2);
    struct Case {
        const char* phase;
        std::string folder;
        std::function<bool(const Seen&)> due;
        bool hashContent = false;
    };
    const std::string hashing = scratch_->path("hashing");
    const Case cases[] = {
        {"walk", deep, [](const Seen& s) { return statusStartsWith(s, lw::status_text::kRetrievingDirectoryNames + std::string("100")); }},
        // Every folder found: the folders are being put in order.
        {"folder order", deep, [&](const Seen& s) { return s.status == lw::status_text::kRetrievingDirectoryNames + everyFolder; }},
        // The writer has turned to a folder the workers are searching, or have yet to.
        {"searching", wide,
         [&](const Seen& s) { return s.status == lw::status_text::kProcessingDirectory + wide + "/small100"; }},
        // Its first matches are being kept while a worker still reads the rest.
        {"huge folder", wide, [&](const Seen& s) { return s.lastHeading == wide + "/huge/"; }},
        {"writing", wide, [](const Seen& s) { return s.records >= 1000; }},
        // The writer has waited a few rounds (10 ms each) for the worker reading a huge
        // file's content.
        {"hashing a huge file", hashing,
         [](const Seen& s) { return statusStartsWith(s, lw::status_text::kProcessingDirectory) && s.checksSinceStatus >= 5; },
         true},
    };
    for (const Case& c : cases) {
        lw::ListingOptions options;
        options.HashSHA256 = c.hashContent;
        lw::ListingRun run = lw::test::preparedRun(options, c.folder);
        CancellingHost host(c.due);
        lw::test::TranscriptWriter writer;
        host.seen.written = &writer.lines;
        writer.onHeading = [&](const std::string& folder) { host.seen.lastHeading = folder; };
        writer.onRecord = [&] { ++host.seen.records; };
        lw::ScanDriver driver(run, writer, host);
        driver.run();
        const Clock::time_point ended = Clock::now();

        ASSERT_TRUE(host.requestedAt.has_value()) << c.phase << ": the run never came to that phase";
        EXPECT_TRUE(run.Cancelled) << c.phase;
        const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(ended - *host.requestedAt);
        EXPECT_LT(latency, kMostCancelLatency) << c.phase;
        std::cout << "[          ] " << c.phase << ": ended " << latency.count() << " ms after Cancel\n";
        // Cancel is seen at the check point that asked for it: nothing is written after it.
        EXPECT_EQ(writer.lines.size(), host.linesAtRequest) << c.phase;
        EXPECT_EQ(std::count_if(writer.lines.begin(), writer.lines.end(),
                                [](const std::string& line) { return line.rfind("totals", 0) == 0; }),
                  0)
            << c.phase;
        lw::test::expectCountsAgreeWithRecords(writer.lines, c.phase);
    }
}

} // namespace
