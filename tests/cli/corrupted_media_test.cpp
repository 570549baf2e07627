#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unordered_set>
#include <vector>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

// Thousands of damaged audio, video and picture files, made from the fixtures, listed with
// every details reader the worker has: the run ends in time, without a crash, and every file
// keeps its row whatever its libraries made of it. LW_CORRUPTED_COUNT sets how many files
// (10,000 take about two seconds; a larger count is worth a run by hand after a library update).

namespace {

using lw::test::quoted;
using lw::test::readWholeFile;
using lw::test::TempTree;

constexpr std::size_t kDefaultCount = 10000;
constexpr std::chrono::seconds kListingLimit {240};
constexpr std::mt19937::result_type kSeed = 20270102;

struct Source {
    std::string name;
    std::string bytes;
};

std::vector<Source> fixtureFiles()
{
    std::vector<Source> sources;
    for (const char* folder : {LW_FIXTURES_DIR "/media", LW_FIXTURES_DIR "/pictures"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || extension == ".json" || extension == ".sh" || extension == ".py")
                continue;
            sources.push_back({name, readWholeFile(entry.path().string())});
        }
    }
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.name < b.name; });
    return sources;
}

std::size_t below(std::mt19937& random, std::size_t limit)
{
    return limit == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, limit - 1)(random);
}

// One of four kinds of damage, each where a reader's bounds checks are tried: bytes flipped,
// the file cut short, a range zeroed, two blocks swapped (a header moved past its data).
std::string damaged(std::string bytes, unsigned kind, std::mt19937& random)
{
    const std::size_t size = bytes.size();
    switch (kind % 4) {
    case 0:
        for (std::size_t flips = 1 + below(random, 16); flips > 0; --flips)
            bytes[below(random, size)] ^= static_cast<char>(1 + below(random, 255));
        break;
    case 1:
        bytes.resize(below(random, size));
        break;
    case 2: {
        const std::size_t start = below(random, size);
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), 1 + below(random, std::min<std::size_t>(size - start, 4096)),
                    '\0');
        break;
    }
    default: {
        if (size < 8)
            break;
        const std::size_t length = 1 + below(random, size / 4);
        const std::size_t first = below(random, size / 2 - length + 1);
        const std::size_t second = size / 2 + below(random, size - size / 2 - length + 1);
        std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                         bytes.begin() + static_cast<std::ptrdiff_t>(first + length),
                         bytes.begin() + static_cast<std::ptrdiff_t>(second));
        break;
    }
    }
    return bytes;
}

// Every quoted field of a comma-delimited text, its doubled quotes undone.
std::unordered_set<std::string> quotedFields(const std::string& csv)
{
    std::unordered_set<std::string> fields;
    std::string field;
    bool inside = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        if (!inside) {
            if (csv[i] == '"') {
                inside = true;
                field.clear();
            }
        } else if (csv[i] != '"') {
            field += csv[i];
        } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
            field += '"';
            ++i;
        } else {
            inside = false;
            fields.insert(field);
        }
    }
    return fields;
}

std::size_t countFromEnvironment()
{
    const char* text = std::getenv("LW_CORRUPTED_COUNT");
    const long value = text ? std::strtol(text, nullptr, 10) : 0;
    return value > 0 ? static_cast<std::size_t>(value) : kDefaultCount;
}

TEST(CorruptedMedia, EveryDamagedFileKeepsItsRowAndTheRunEndsInTime)
{
    const std::vector<Source> sources = fixtureFiles();
    ASSERT_GE(sources.size(), 30u);
    TempTree scratch;
    scratch.folder("damaged");
    std::mt19937 random(kSeed);
    const std::size_t count = countFromEnvironment();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        const Source& source = sources[i % sources.size()];
        // The fixture's name last, so that its extension still names the format.
        names.push_back(lw::test::numbered("d", static_cast<long long>(i), "-" + source.name));
        const std::string bytes = damaged(source.bytes, static_cast<unsigned>(i / sources.size()), random);
        std::ofstream(scratch.path("damaged/" + names.back()), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    const std::string command = quoted(LW_BINARY) + " " + quoted(scratch.path("damaged")) + " -q -o "
        + quoted(scratch.path("out.csv")) + " --columns long --details mp3,image --all-formats 2>"
        + quoted(scratch.path("err.txt")) + " </dev/null";
    const auto started = std::chrono::steady_clock::now();
    const int status = lw::test::runShell(command, kListingLimit);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    RecordProperty("files", static_cast<int>(count));
    RecordProperty("milliseconds", static_cast<int>(took.count()));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal or the time limit, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << readWholeFile(scratch.path("err.txt"));

    const std::string csv = readWholeFile(scratch.path("out.csv"));
    const std::unordered_set<std::string> fields = quotedFields(csv);
    std::size_t missing = 0;
    for (const std::string& name : names) {
        if (!fields.contains(name) && ++missing <= 5)
            ADD_FAILURE() << name << " has no row";
    }
    EXPECT_EQ(missing, 0u);
    EXPECT_NE(csv.find("\nTotal files:," + std::to_string(count) + "\r\n"), std::string::npos)
        << csv.substr(csv.size() - std::min<std::size_t>(csv.size(), 200));
    // Damage that leaves a header whole leaves details to read: a worker that never answered
    // would pass the checks above with every row bare.
    std::size_t withDetails = 0;
    for (std::size_t at = csv.find("\n\"d"); at != std::string::npos; at = csv.find("\n\"d", at + 1)) {
        // A bare row ends with the empty field after its name: `"name",`.
        const std::size_t end = csv.find("\r\n", at + 1);
        if (end != std::string::npos && csv[end - 1] != ',')
            ++withDetails;
    }
    RecordProperty("with_details", static_cast<int>(withDetails));
    EXPECT_GT(withDetails, count / 4);
}

} // namespace
