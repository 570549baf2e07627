#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <dirent.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system_types.h"
#include "platform/file_search.h"
#include "scan/directory_walk.h"
#include "scan/folder_read_ahead.h"
#include "scan/scan_driver.h"
#include "support/listing_fixture.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Each file's digest as coreutils gives it, by full path: an implementation of its own.
std::map<std::string, std::string> sha256sumOfTree(const std::string& root)
{
    std::map<std::string, std::string> digests;
    const std::string command = "find " + lw::test::quoted(root) + " -type f -print0 | xargs -0 -r sha256sum -b";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return digests;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        if (text.size() > 67 && text.ends_with('\n'))
            digests[text.substr(66, text.size() - 67)] = text.substr(0, 64);
    }
    ::pclose(pipe);
    return digests;
}

// Content of its own for each file, so that a digest given to the wrong file shows.
std::string contentFor(int number, std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(number);
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::vector<std::string> namesInFolderOrder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (dirent* entry = dir ? ::readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (dir)
        ::closedir(dir);
    return names;
}

// One folder of several large files: its files are hashed by several workers at the same
// time, and the matches reach the writer in the folder's own order, each with its own
// file's digest. The first hash waits (up to a deadline) until a second one is under way,
// which only happens when another worker hashes a file of the same folder meanwhile.
TEST(ContentHashing, OneFoldersFilesAreHashedBySeveralWorkersAndKeepTheirOrder)
{
    TempTree tree;
    for (int i = 0; i < 10; ++i)
        tree.file(std::string("f").append(std::to_string(i)).append(".bin"),
                  contentFor(i, (std::size_t {1} << 20) + 4096 * static_cast<std::size_t>(i)));
    tree.file("small.txt", "abc");
    const std::map<std::string, std::string> expected = sha256sumOfTree(tree.root());
    ASSERT_EQ(expected.size(), 11u) << "sha256sum gave no digests";

    std::mutex mutex;
    std::condition_variable changed;
    int hashing = 0;
    bool overlapped = false;
    std::set<std::thread::id> hashers;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto hasher = [&](int folder, const char* name, std::function<bool()> stop) {
        {
            std::unique_lock lock(mutex);
            hashers.insert(std::this_thread::get_id());
            if (++hashing > 1)
                overlapped = true;
            changed.notify_all();
            changed.wait_until(lock, deadline, [&] { return overlapped; });
        }
        lw::ContentHash hash = lw::hashFileContent(folder, name, std::move(stop));
        const std::lock_guard lock(mutex);
        --hashing;
        return hash;
    };

    lw::FolderList folders(tree.root() + "/");
    lw::FolderDescriptors descriptors(folders, 64);
    lw::identifyStartFolder(folders, descriptors);
    lw::FileSystemTypes fileSystems;
    lw::SearchCriteria criteria;
    criteria.includeMasks = lw::parseIncludeMasks("*");
    const lw::FileSearch search(criteria);
    std::atomic<bool> cancelled = false;
    std::vector<std::string> names;
    std::vector<std::string> digests;
    {
        lw::FolderReadAhead reader(folders, descriptors, fileSystems, search, {0}, cancelled, [] {}, 4, 4, true, hasher);
        ASSERT_NE(reader.open(0), nullptr);
        lw::MatchBatch batch;
        while (reader.nextBatch(0, batch)) {
            for (std::size_t i = 0; i < batch.size(); ++i) {
                names.emplace_back(batch.fileAt(i).name);
                const auto& hash = batch.matches[i].hash;
                digests.push_back(hash ? hash->hex : "no hash");
            }
        }
        EXPECT_EQ(reader.outcome(0).error, 0);
        reader.finish(0);
    }

    EXPECT_TRUE(overlapped) << "no two files of the folder were hashed at the same time";
    EXPECT_GT(hashers.size(), 1u);
    EXPECT_EQ(names, namesInFolderOrder(tree.root()));
    ASSERT_EQ(digests.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(digests[i], expected.at(tree.path(names[i]))) << names[i];
}

struct HashedRecord {
    std::string path;
    std::string sha256;
    std::string note;
};

class HashWriter : public lw::ListingWriter {
public:
    void writeListingStart(const lw::ListingRun&) override {}
    void writeFolderHeading(const lw::ListingRun&, const std::string&) override {}
    void writeFileRecord(const lw::ListingRun&, const std::string& folder, const lw::FileRecord& record,
                         const std::vector<lw::DetailLine>&) override
    {
        records.push_back({folder + record.LongName, record.Sha256, record.HashNote});
    }
    void writeFolderFooter(const lw::ListingRun&, const std::string&) override {}
    void writeGrandTotals(const lw::ListingRun&) override {}

    std::vector<HashedRecord> records;
};

// Folders of many small files, cut into several batches and many hash jobs each, and with
// more jobs than are ever queued at once: whatever the number of workers, every record
// carries its own file's digest and the records come in the same order.
TEST(ContentHashing, ManySmallFilesGetTheirOwnDigestsWhateverTheNumberOfWorkers)
{
    TempTree tree;
    const int sizes[] = {0, 1, 700, 3000, 40};
    int number = 0;
    for (int f = 0; f < 5; ++f) {
        for (int i = 0; i < sizes[f]; ++i, ++number)
            tree.file(std::string("d").append(std::to_string(f)).append("/n").append(std::to_string(i)),
                      contentFor(number, static_cast<std::size_t>(number % 5000)));
    }
    tree.file("d4/big.bin", contentFor(-1, 3 << 20));
    const std::map<std::string, std::string> expected = sha256sumOfTree(tree.root());
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(number) + 1) << "sha256sum gave no digests";

    lw::ListingOptions options;
    options.HashSHA256 = true;
    std::vector<std::string> firstOrder;
    for (const unsigned workers : {1u, 3u, 8u}) {
        SCOPED_TRACE(workers);
        lw::ListingRun run = lw::test::preparedRun(options, tree.root());
        run.Kind = lw::OutputKind::Export;
        run.Format = lw::ExportFormat::Json;
        ASSERT_TRUE(run.hashesContent());
        HashWriter writer;
        lw::test::ScriptedHost host;
        lw::ScanDriver driver(run, writer, host);
        driver.setReadAheadWorkers(workers);
        driver.run();
        EXPECT_TRUE(host.readErrors.empty());
        ASSERT_EQ(writer.records.size(), expected.size());
        std::vector<std::string> order;
        for (const HashedRecord& record : writer.records) {
            EXPECT_EQ(record.sha256, expected.at(record.path)) << record.path;
            order.push_back(record.path);
        }
        if (firstOrder.empty())
            firstOrder = order;
        EXPECT_EQ(order, firstOrder);
    }
}

} // namespace
