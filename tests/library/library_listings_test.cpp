#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "library/library_support.h"
#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace lw::test {
namespace {

// The text of a PDF as pdftotext lays it out, an independent reader.
std::string pdfText(const std::string& pdf)
{
    const ShellOutput read = shellOutput("pdftotext -layout " + quoted(pdf) + " -");
    EXPECT_EQ(read.status, 0) << pdf;
    return read.output;
}

const std::string kSongHash(64, 'c');
const std::string kPictureHash = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Two disks: a song kept three times by its hash (twice on one disk), a picture twice by
// its hash, notes twice by name and size without hashes; a lone file, empty files, and
// notes of another size, which are no copies. Each file has a date of its own, past the
// 12th so that day and month cannot be taken for each other.
std::vector<CatalogueFile> diskOne()
{
    return {{"", "song.mp3", 4000, 1'700'000'000'000'000'000, kSongHash},
            {"music/", "song copy.mp3", 4000, 1'700'100'000'000'000'000, kSongHash},
            {"pictures/", "sea & sand.jpg", 1500, 1'700'200'000'000'000'000, kPictureHash},
            {"a/", "notes.txt", 300, 1'700'300'000'000'000'000},
            {"b/", "empty.txt", 0, 1'700'400'000'000'000'000},
            {"b/", "empty2.txt", 0, 1'700'400'000'000'000'000},
            {"", "alone.txt", 77, 1'700'500'000'000'000'000}};
}

std::vector<CatalogueFile> diskTwo()
{
    return {{"", "song.mp3", 4000, 1'700'600'000'000'000'000, kSongHash},
            {"old/", "beach.jpg", 1500, 1'700'700'000'000'000'000, kPictureHash},
            {"x/", "notes.txt", 300, 1'700'800'000'000'000'000},
            {"", "notes.txt", 301, 1'700'900'000'000'000'000}};
}

// A group as every output must tell it, numbers without their separators: what its copies
// share, how many they are and of what size, the space beyond one, every copy with its
// volume, path, size and date, and the space they all take.
std::string groupText(const std::string& content, const std::string& copies, const std::string& size, const std::string& beyondOne,
                      std::set<std::string> members, const std::string& total)
{
    std::string text = content + ": " + copies + " x " + size + ", " + beyondOne + " beyond one, " + total + " in all:";
    for (const std::string& member : members)
        text += " {" + member + "}";
    return text;
}

std::string withoutSeparators(std::string number)
{
    std::erase(number, ',');
    return number;
}

// "14/11/2023 02:00" as "14/11/2023 2:00": the listing's time pads its hour with a blank,
// which the outputs keep or drop.
std::string hourUnpadded(const std::string& date)
{
    std::string squeezed = std::regex_replace(date, std::regex(R"(^\s+|\s+$)"), "");
    squeezed = std::regex_replace(squeezed, std::regex(R"(\s+)"), " ");
    return std::regex_replace(squeezed, std::regex(R"( 0(\d:))"), " $1");
}

std::string dateOf(std::int64_t ns)
{
    const std::time_t seconds = static_cast<std::time_t>(ns / 1'000'000'000);
    std::tm utc {};
    ::gmtime_r(&seconds, &utc); // the tests run in UTC
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &utc);
    return hourUnpadded(text);
}

// The groups worked out from the catalogue files alone: hashed files by their hash, the
// others by name and size, two or more of a size above 0 making a group.
std::set<std::string> expectedGroups(const TempTree& scratch)
{
    struct Copy {
        std::string shown;
        std::uint64_t size;
    };
    std::map<std::string, std::vector<Copy>> byKey;
    for (const char* label : {"one", "two"}) {
        for (const CataloguedFile& file : readCatalogueFiles(scratch.path(std::string(label) + ".json"))) {
            if (file.size == 0)
                continue;
            const std::string key = file.sha256.empty() ? "same name and size, not hashed|" + file.name + "|" + std::to_string(file.size)
                                                        : "same content, SHA-256 " + file.sha256;
            byKey[key].push_back({std::string("[").append(label).append("] ") + file.folder + "/" + file.name + "|" + std::to_string(file.size) +
                                      "|" + dateOf(file.modifiedNs),
                                  file.size});
        }
    }
    std::set<std::string> groups;
    for (const auto& [key, copies] : byKey) {
        if (copies.size() < 2)
            continue;
        std::set<std::string> members;
        for (const Copy& copy : copies)
            members.insert(copy.shown);
        const std::uint64_t size = copies.front().size;
        groups.insert(groupText(key.substr(0, key.find('|')), std::to_string(copies.size()), std::to_string(size),
                                std::to_string(size * (copies.size() - 1)), members, std::to_string(size * copies.size())));
    }
    return groups;
}

// What a group's heading says: "N copies of S bytes, X bytes beyond one; same content, SHA-256 H".
struct Heading {
    std::string copies, size, beyondOne, content;
};

std::optional<Heading> headingOf(const std::string& text)
{
    static const std::regex heading(R"((\d[\d,]*) copies of (\d[\d,]*) bytes, (\d[\d,]*) bytes beyond one; (same content, SHA-256 [0-9a-f]{64}|same name and size, not hashed))");
    std::smatch found;
    if (!std::regex_search(text, found, heading))
        return std::nullopt;
    return Heading {withoutSeparators(found[1]), withoutSeparators(found[2]), withoutSeparators(found[3]), found[4]};
}

// Reads the groups back from an output: `pieces` calls `heading` for each group's heading,
// `copy` for each copy's row and `total` for the group's counts, in their order.
struct GroupReader {
    std::set<std::string> groups;
    std::optional<Heading> heading;
    std::set<std::string> members;

    void startGroup(const std::string& text)
    {
        heading = headingOf(text);
        EXPECT_TRUE(heading.has_value()) << text;
        members.clear();
    }
    void copy(const std::string& where, const std::string& size, const std::string& date)
    {
        members.insert(where + "|" + withoutSeparators(size) + "|" + hourUnpadded(date));
    }
    void total(const std::string& files, const std::string& bytes)
    {
        ASSERT_TRUE(heading.has_value());
        EXPECT_EQ(withoutSeparators(files), heading->copies);
        groups.insert(groupText(heading->content, heading->copies, heading->size, heading->beyondOne, members, withoutSeparators(bytes)));
        heading.reset();
    }
};

std::set<std::string> csvGroups(const std::string& csv)
{
    GroupReader reader;
    for (const auto& row : csvRows(csv)) {
        if (row.size() == 1 && headingOf(row[0]))
            reader.startGroup(row[0]);
        else if (row.size() >= 5 && row[0].starts_with("["))
            reader.copy(row[0], row[1], row[2] + " " + row[3]);
        else if (row.size() == 2 && reader.heading)
            reader.total(row[0], row[1]);
    }
    return reader.groups;
}

std::string unescaped(std::string html)
{
    for (const auto& [entity, text] : {std::pair<std::string, std::string> {"&amp;", "&"}, {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        for (std::size_t at = 0; (at = html.find(entity, at)) != std::string::npos;)
            html.replace(at, entity.size(), text);
    }
    return html;
}

std::set<std::string> htmlGroups(const std::string& html)
{
    static const std::regex heading(R"(^<TR><TD COLSPAN=6><B>(.*)</B></TD></TR>$)");
    static const std::regex copy(R"(^<TR[^>]*><TD WIDTH="\d+%">(\[[^<]*)</TD><TD ALIGN=RIGHT WIDTH="8%">\s*([\d,]+)</TD><TD WIDTH="16%">(.*)</TD></TR>$)");
    static const std::regex total(R"(^<TR><TD COLSPAN=6><B> ([\d,]+) files?; ([\d,]+) bytes</B></TD></TR>$)");
    GroupReader reader;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch found;
        if (std::regex_match(line, found, total))
            reader.total(found[1], found[2]);
        else if (std::regex_match(line, found, heading))
            reader.startGroup(unescaped(found[1]));
        else if (std::regex_match(line, found, copy)) {
            reader.copy(unescaped(found[1]), found[2], unescaped(found[3]));
        }
    }
    return reader.groups;
}

// From the text of printed pages: a heading may run on over more lines (the hash breaks
// where the line ends), which are joined until the first copy.
std::set<std::string> printedGroups(const std::string& text)
{
    static const std::regex copy(R"(^\s*(\[.*?\] \S.*?)\s+(\d[\d,]*)\s+(\d\d/\d\d/\d{4})\s+(\d{1,2}:\d\d)\s*$)");
    static const std::regex total(R"(^\s*([\d,]+) files?; ([\d,]+) bytes\s*$)");
    GroupReader reader;
    std::string heading;
    bool inHeading = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_match(line, found, copy)) {
            if (inHeading)
                reader.startGroup(heading);
            inHeading = false;
            reader.copy(found[1], found[2], found[3].str() + " " + found[4].str());
        } else if (std::regex_match(line, found, total)) {
            reader.total(found[1], found[2]);
        } else if (line.find(" copies of ") != std::string::npos) {
            heading = line;
            inHeading = true;
        } else if (inHeading) {
            heading += line.substr(line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        }
    }
    return reader.groups;
}

struct OutputCase {
    const char* name;
    std::string arguments; // after --duplicates; the output file is "out" + the extension
    const char* file;
    std::function<std::set<std::string>(const std::string& written)> groups;
};

TEST(LibraryListings, TheDuplicatesGoThroughTheListingWritersWithEveryCopyAndTheSpaceTheyTake)
{
    TempTree scratch;
    writeCatalogue(scratch.path("one.json"), "/media/one/", diskOne());
    writeCatalogue(scratch.path("two.json"), "/media/two/", diskTwo());
    const std::string library = "--library " + quoted(scratch.path("library.sqlite"));
    const ProgramRun added = runListwright(scratch.root(), library + " --add-to-library " + quoted(scratch.path("one.json")) + " " +
                                                               quoted(scratch.path("two.json")));
    ASSERT_EQ(added.exitCode, 0) << added.errors;
    const std::set<std::string> expected = expectedGroups(scratch);
    ASSERT_EQ(expected.size(), 3u);

    const OutputCase outputs[] = {
        {"comma-delimited", "-o " + quoted(scratch.path("dups.csv")), "dups.csv", csvGroups},
        {"HTML", "-o " + quoted(scratch.path("dups.html")), "dups.html", htmlGroups},
        {"printed", "--paper letter --pdf " + quoted(scratch.path("dups.pdf")), "dups.pdf",
         [&](const std::string&) { return printedGroups(pdfText(scratch.path("dups.pdf"))); }},
    };
    for (const OutputCase& output : outputs) {
        SCOPED_TRACE(output.name);
        const ProgramRun run = runListwright(scratch.root(), library + " --duplicates --quiet " + output.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const std::string written = readWholeFile(scratch.path(output.file));
        EXPECT_EQ(output.groups(written), expected);
        if (std::string(output.file).ends_with(".html")) {
            // A copy is named by its volume: no path of this machine to link to.
            EXPECT_EQ(written.find("<A HREF"), std::string::npos);
            EXPECT_NE(written.find("[one] /media/one/pictures/sea &amp; sand.jpg"), std::string::npos);
        }
    }

    // A library without copies writes an empty listing and says so by its exit status.
    const std::string empty = "--library " + quoted(scratch.path("empty.sqlite"));
    writeCatalogue(scratch.path("lone.json"), "/media/lone/", {{"", "alone.txt", 5}});
    ASSERT_EQ(runListwright(scratch.root(), empty + " --add-to-library --quiet " + quoted(scratch.path("lone.json"))).exitCode, 0);
    const ProgramRun none = runListwright(scratch.root(), empty + " --duplicates -o " + quoted(scratch.path("none.csv")));
    EXPECT_EQ(none.exitCode, 1) << none.errors;
    EXPECT_TRUE(csvGroups(readWholeFile(scratch.path("none.csv"))).empty());
    EXPECT_NE(readWholeFile(scratch.path("none.csv")).find("Total files:,0"), std::string::npos);
}

TEST(LibraryListings, TheHitsOfAFindArePrintedIntoAPdf)
{
    TempTree scratch;
    writeCatalogue(scratch.path("one.json"), "/media/one/", diskOne());
    writeCatalogue(scratch.path("two.json"), "/media/two/", diskTwo());
    const std::string library = "--library " + quoted(scratch.path("library.sqlite"));
    ASSERT_EQ(runListwright(scratch.root(), library + " --add-to-library " + quoted(scratch.path("one.json")) + " " +
                                                quoted(scratch.path("two.json")))
                  .exitCode,
              0);
    std::set<std::string> expected;
    for (const char* label : {"one", "two"})
        for (const CataloguedFile& file : readCatalogueFiles(scratch.path(std::string(label) + ".json")))
            if (file.name.find("song") != std::string::npos || file.name.ends_with(".jpg"))
                expected.insert(std::string("[").append(label).append("] ") + file.folder + "/" + file.name + "|" + std::to_string(file.size));
    const std::string pdf = scratch.path("hits.pdf");
    const ProgramRun found = runListwright(scratch.root(), library + " --find 'song*;*.jpg' --quiet --paper a4 --pdf " + quoted(pdf));
    ASSERT_EQ(found.exitCode, 0) << found.errors;
    const std::string printed = pdfText(pdf);
    EXPECT_EQ(printedListingRows(printed), expected) << printed;
    EXPECT_NE(shellOutput("pdfinfo " + quoted(pdf)).output.find("(A4)"), std::string::npos) << "the paper asked for";

    const ProgramRun nothing = runListwright(scratch.root(), library + " --find 'nothing*' --quiet --pdf " + quoted(scratch.path("none.pdf")));
    EXPECT_EQ(nothing.exitCode, 1) << nothing.errors;
}

} // namespace
} // namespace lw::test
