#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "details/detail_lines.h"
#include "details/media/media_worker.h"
#include "export/export_run.h"
#include "export/output_file.h"
#include "scan/scan_driver.h"
#include "support/listing_fixture.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// An ID3v2.3 tag of Latin-1 text frames.
std::string id3Tag(const std::vector<std::pair<std::string, std::string>>& frames)
{
    std::string body;
    for (const auto& [id, text] : frames) {
        const std::string content = std::string(1, '\0') + text;
        const auto size = static_cast<std::uint32_t>(content.size());
        body += id;
        body += {static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8), static_cast<char>(size)};
        body += std::string(2, '\0');
        body += content;
    }
    const auto size = static_cast<std::uint32_t>(body.size());
    std::string tag = "ID3";
    tag += {'\3', '\0', '\0'};
    tag += {static_cast<char>((size >> 21) & 0x7F), static_cast<char>((size >> 14) & 0x7F), static_cast<char>((size >> 7) & 0x7F),
            static_cast<char>(size & 0x7F)};
    return tag + body;
}

struct Listed {
    std::string output;
    bool cancelled = false;
};

// The export as the command line writes it, with `workers` read-ahead workers.
Listed exportWith(const lw::ListingOptions& options, const std::string& folder, lw::ExportFormat format, unsigned workers,
                  lw::DetailSource details, lw::RunHost& host)
{
    lw::ListingRun run = lw::test::preparedRun(options, folder);
    run.Kind = lw::OutputKind::Export;
    run.Format = format;
    TempTree out;
    const std::string path = out.path("out");
    {
        lw::OutputFile file(path);
        run.OutputFiles = file.files();
        const auto writer = lw::makeExportWriter(format, file, run.Options);
        lw::ScanDriver driver(run, *writer, host, lw::test::fakeTypeName, std::move(details));
        driver.setReadAheadWorkers(workers);
        driver.run();
        file.close();
    }
    return {lw::test::readWholeFile(path), run.Cancelled};
}

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Folders of many songs, each tagged with its own title, pictures, programs, documents and
// files of the other formats: whatever the number of workers, the listing is the same to the
// byte, and each song's line carries its own title.
TEST(ParallelDetails, AListingIsTheSameWithOneWorkerAndWithEight)
{
    TempTree tree;
    const std::string audio = lw::test::readWholeFile(LW_FIXTURES_DIR "/mp3/cbr_44k_stereo.mp3");
    ASSERT_FALSE(audio.empty());
    const char* pictures[] = {"exif_photo.jpg", "phys_150dpi.png", "logical_screen.gif", "info_header_96dpi.bmp"};
    const char* others[] = {"pe/translations64.dll", "pe/non_ascii.exe", "doc/author-only.doc", "media/tagged.flac",
                            "media/clip.mkv"};
    for (int folder = 0; folder < 3; ++folder) {
        const std::string at = "d" + std::to_string(folder) + "/";
        for (int i = 0; i < 300; ++i)
            tree.file(at + "song" + std::to_string(i) + ".mp3",
                      id3Tag({{"TIT2", "title " + std::to_string(folder) + "." + std::to_string(i)}, {"TPE1", "artist"}})
                          + audio);
        for (int i = 0; i < 40; ++i)
            tree.copy(at + "pic" + std::to_string(i) + "_" + pictures[i % 4], std::string(LW_FIXTURES_DIR "/image/") + pictures[i % 4]);
        for (int i = 0; i < 10; ++i) {
            const std::string source = others[i % 5];
            tree.copy(at + "other" + std::to_string(i) + source.substr(source.rfind('.')), LW_FIXTURES_DIR "/" + source);
        }
    }
    lw::ListingOptions options;
    options.VerInfo = options.MP3Info = options.ImageInfo = options.MSOffice = options.AllFormats = true;
    options.FileDate = false;
    const auto locale = lw::test::usLocale();
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const lw::DetailSource details = [&](const lw::DetailFile& file, const lw::FileRecord& record) {
        return lw::BuildDetailLines(file.folderDescriptor, record.LongName, lw::OutputKind::Export, options, locale,
                                    file.stopRequested, &worker);
    };
    for (const auto format : {lw::ExportFormat::CommaDelimited, lw::ExportFormat::Text}) {
        SCOPED_TRACE(static_cast<int>(format));
        lw::test::ScriptedHost oneHost;
        lw::test::ScriptedHost eightHost;
        const Listed one = exportWith(options, tree.root(), format, 1, details, oneHost);
        const Listed eight = exportWith(options, tree.root(), format, 8, details, eightHost);
        EXPECT_FALSE(one.cancelled || eight.cancelled);
        EXPECT_EQ(one.output, eight.output);
        if (format != lw::ExportFormat::CommaDelimited)
            continue;
        // Each song's own title on its own line: a detail read handed to the wrong file shows.
        for (int folder = 0; folder < 3; ++folder) {
            for (const int i : {0, 1, 31, 32, 33, 255, 256, 299}) {
                const std::string name = "song" + std::to_string(i) + ".mp3";
                const auto line = eight.output.find("\"" + name + "\"", eight.output.find(tree.root() + "/d" + std::to_string(folder)));
                ASSERT_NE(line, std::string::npos) << name;
                const std::string text = eight.output.substr(line, eight.output.find('\n', line) - line);
                EXPECT_NE(text.find("\"title " + std::to_string(folder) + "." + std::to_string(i) + "\""), std::string::npos)
                    << text;
            }
        }
        EXPECT_EQ(countOf(eight.output, "\"artist\""), 900u);
        EXPECT_EQ(countOf(eight.output, "Matroska"), 6u) << "every other-format file read by the worker";
    }
}

// One folder's detail reads run on several workers at once: the first read waits (up to a
// deadline) until a second is under way, which only happens when another worker reads a file
// of the same folder meanwhile. The records keep the folder's order and their own lines.
TEST(ParallelDetails, OneFoldersDetailsAreReadBySeveralWorkersAtOnce)
{
    TempTree tree;
    for (int i = 0; i < 100; ++i)
        tree.file("song" + std::to_string(1000 + i) + ".mp3", "x");
    std::mutex mutex;
    std::condition_variable changed;
    int reading = 0;
    bool overlapped = false;
    std::set<std::thread::id> readers;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const lw::DetailSource details = [&](const lw::DetailFile&, const lw::FileRecord& record) {
        {
            std::unique_lock lock(mutex);
            readers.insert(std::this_thread::get_id());
            if (++reading > 1)
                overlapped = true;
            changed.notify_all();
            changed.wait_until(lock, deadline, [&] { return overlapped; });
            --reading;
        }
        return std::vector<lw::DetailLine> {{lw::DetailKind::Mp3, "of " + record.LongName, {"of " + record.LongName}, {}}};
    };
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.MP3Info = true;
    options.FileDate = options.FileSize = options.FileAttr = false;
    lw::test::ScriptedHost host;
    const Listed listed = exportWith(options, tree.root(), lw::ExportFormat::CommaDelimited, 4, details, host);
    EXPECT_TRUE(overlapped) << "no two detail reads of the folder ran at the same time";
    EXPECT_GT(readers.size(), 1u);
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "song" + std::to_string(1000 + i) + ".mp3";
        expected += "\"" + name + "\",\"of " + name + "\"\r\n";
    }
    EXPECT_NE(listed.output.find(expected), std::string::npos) << listed.output;
}

// A host whose Cancel is pressed once a detail read is under way.
class CancelDuringRead : public lw::test::ScriptedHost {
public:
    bool cancelRequested() const override { return pressed; }
    std::atomic<bool> pressed = false;
};

// Cancel while a read is slow: the read is told to stop and the run ends well within the
// deadline, without the slow file's row or the totals.
TEST(ParallelDetails, CancelDuringASlowReadEndsTheRunAtOnce)
{
    TempTree tree;
    for (int i = 0; i < 50; ++i)
        tree.file("song" + std::to_string(i) + ".mp3", "x");
    tree.file("slow.mp3", "x");
    CancelDuringRead host;
    std::atomic<bool> stopped = false;
    std::chrono::steady_clock::time_point pressedAt;
    const lw::DetailSource details = [&](const lw::DetailFile& file, const lw::FileRecord& record) {
        if (record.LongName == "slow.mp3") {
            pressedAt = std::chrono::steady_clock::now();
            host.pressed = true;
            // As a long read does: it asks now and then, here until told or the test's deadline.
            const auto giveUp = pressedAt + std::chrono::seconds(10);
            while (!file.stopRequested() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            stopped = file.stopRequested();
        }
        return std::vector<lw::DetailLine> {};
    };
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.MP3Info = true;
    const Listed listed = exportWith(options, tree.root(), lw::ExportFormat::Text, 4, details, host);
    const auto took = std::chrono::steady_clock::now() - pressedAt;
    EXPECT_TRUE(listed.cancelled);
    EXPECT_TRUE(stopped) << "the slow read was never told to stop";
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_EQ(listed.output.find("slow.mp3"), std::string::npos);
    EXPECT_EQ(listed.output.find("Total"), std::string::npos);
}

} // namespace
