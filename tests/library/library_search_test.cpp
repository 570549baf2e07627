/*
 * Checks library searches against a simple model of the same search held in memory. Two catalogues
 * are written, filed in a new library and read back as plain entries; for each row of the search
 * table, the model picks its entries from that list while the program is run with the matching
 * options. Both results become strings of volume, folder, name and size, which are sorted and
 * compared. The test runs once for SQLite and once for PostgreSQL, so both backends have to agree
 * with the same model.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <utility>

#include "library/library_backends.h"
#include "library/library_support.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"

namespace lw::test {
namespace {

const std::string kHashA(64, 'a');
const std::string kHashB = std::string(63, 'b') + "c";
// Begins as kHashA does for its first 8 bytes, which are all the library indexes of a hash.
const std::string kHashLikeA = std::string(16, 'a') + std::string(48, 'e');

// Two volumes with names in several scripts, names that are SQL or pattern syntax, and a
// name that is no UTF-8.
std::vector<CatalogueFile> photosVolume()
{
    // Entries that give no time get the default in March 2024. The 1'700'000'000 seconds of
    // holiday.jpg are 2023-11-14 22:13:20 UTC, which lies after the midnight that the date
    // searches use as their bound, so --newer 2023-11-14 takes it and --older does not.
    return {
        {"", "report 2024.txt", 1200}, {"", "Report-final.TXT", 800}, {"", "holiday.jpg", 5000, 1'700'000'000'000'000'000, kHashA},
        {"trips/", "holiday.png", 7000}, {"trips/", "ФОТО отпуск.jpg", 4096}, {"trips/", "фото.png", 10},
        {"trips/東京/", "写真 東京.jpg", 2048, 1'600'000'000'000'000'000}, {"", "it's'); DROP TABLE entries; --.txt", 66},
        {"", "50% off_sale.txt", 50}, {"", "quote\"d.txt", 1}, {"", "back\\slash.txt", 2}, {"", "abc.txt", 3}, {"", "axc.txt", 4},
        {"", "noext", 5}, {"odd/", "bad\xff\xfename.dat", 6}, {"", "Ärger.txt", 7}, {"", "xy", 8},
    };
}

std::vector<CatalogueFile> backupVolume()
{
    return {
        {"", "holiday.jpg", 5000, 1'700'000'000'000'000'000, kHashA}, {"old/", "report 2024.txt", 1200},
        {"old/", "ärger2.txt", 9, 1'500'000'000'000'000'000, kHashB}, {"old/", "copy of holiday.jpg", 5000, 1'700'000'000'000'000'000, kHashA},
        {"old/", "holiday look-alike.jpg", 5000, 1'700'000'000'000'000'000, kHashLikeA},
    };
}

// The listing's mask rules written again as regular expressions: "*" any run, "?" one
// character, case ignored; a mask ending in ".*" or "." also takes names without a dot.
bool referenceMatches(const std::string& masks, const std::string& name)
{
    // Bytes that are no UTF-8 decode to replacement characters, so such a name can still be
    // matched by its readable part: "BAD*" takes the .dat file in odd/.
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const QString& part : QString::fromStdString(masks).split(QLatin1Char(';'))) {
        // Blanks around a mask do not count: "holiday.jpg; holiday.png" is two masks, and a name
        // needs to match only one of them.
        const QString mask = part.trimmed();
        if (mask.isEmpty())
            continue;
        const auto matches = [&text](const QString& pattern) {
            QString expression = QStringLiteral("^");
            // Everything but the two wildcards is escaped, so the dot in "a?c.txt" stands for a
            // dot alone, and "%" and "_" for themselves.
            for (const QChar c : pattern)
                expression += c == QLatin1Char('*') ? QStringLiteral(".*") : c == QLatin1Char('?') ? QStringLiteral(".") : QRegularExpression::escape(QString(c));
            expression += QLatin1Char('$');
            return QRegularExpression(expression, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
                .match(text)
                .hasMatch();
        };
        if (matches(mask))
            return true;
        // For a name without a dot the ending is cut off and the rest tried again: "noext.*" fails
        // on "noext" as it stands, but matches once it is cut to "noext".
        const bool hasDot = text.contains(QLatin1Char('.'));
        if (!hasDot && mask.endsWith(QLatin1String(".*")) && matches(mask.chopped(2)))
            return true;
        if (!hasDot && mask.endsWith(QLatin1Char('.')) && !mask.endsWith(QLatin1String("..")) && matches(mask.chopped(1)))
            return true;
    }
    return false;
}

// One search, stated twice: `more` holds the options for the program, the other fields hold the
// same limits for the model, so the two must be changed together. Sizes include both ends; times
// include fromNs but not beforeNs. The defaults limit nothing.
struct Search {
    Search(std::string searchMasks, std::string moreOptions = {}, std::uint64_t atLeast = 0, std::uint64_t atMost = UINT64_MAX,
           std::int64_t from = INT64_MIN, std::int64_t before = INT64_MAX, std::string digest = {})
        : masks(std::move(searchMasks)), more(std::move(moreOptions)), smallest(atLeast), largest(atMost), fromNs(from),
          beforeNs(before), sha256(std::move(digest))
    {
    }

    std::string masks;
    std::string more; // further options, quoted
    std::uint64_t smallest = 0;
    std::uint64_t largest = UINT64_MAX;
    std::int64_t fromNs = INT64_MIN;
    std::int64_t beforeNs = INT64_MAX;
    std::string sha256;
};

// "1K" is 1024 bytes, so "2K..5000" runs from 2048 to 5000 and takes files of exactly either size.
// The mask with DROP TABLE splits at its semicolons into three masks that match no name here, so
// it expects no hits. The digest in capitals has to find the one in small letters, and kHashLikeA
// must find the look-alike alone, although kHashA shares its indexed part.
const Search kSearches[] = {
    {"*.txt"},
    {"*REPORT*"},
    {"фото*"},
    {"ФОТО*"},
    {"写真*"},
    {"*'); DROP TABLE entries; --*"},
    {"50% off_*"},
    {"5_%*"},
    {"*\"*"},
    {"*\\*"},
    {"a?c.txt"},
    {"??"},
    {"*.*"},
    {"noext.*"},
    {"holiday.jpg; holiday.png"},
    {"*ärger*"},
    {"BAD*"},
    {"*holiday*", "--size 5000", 5000, 5000},
    {"*", "--size 1K..", 1024},
    {"*", "--size ..10", 0, 10},
    {"*.jpg", "--size 2K..5000", 2048, 5000},
    {"*", "--newer 2023-11-14", 0, UINT64_MAX, 1'699'920'000'000'000'000},
    {"*", "--older 2023-11-14", 0, UINT64_MAX, INT64_MIN, 1'699'920'000'000'000'000},
    {"*", "--sha256 " + std::string(64, 'A'), 0, UINT64_MAX, INT64_MIN, INT64_MAX, kHashA},
    {"*.txt", "--sha256 " + kHashB, 0, UINT64_MAX, INT64_MIN, INT64_MAX, kHashB},
    {"*", "--sha256 " + kHashLikeA, 0, UINT64_MAX, INT64_MIN, INT64_MAX, kHashLikeA},
};

class LibrarySearchTest : public ::testing::TestWithParam<Backend> {};

TEST_P(LibrarySearchTest, FindsWhatTheMasksSizesDatesAndHashesSelectInEveryVolume)
{
    TempTree scratch;
    std::string skip;
    // An empty result means there is no library to test: with a reason in `skip` the test is
    // skipped, without one it fails and shows the server's problem.
    const std::string library = newLibrary(GetParam(), scratch.root(), skip);
    if (library.empty()) {
        if (!skip.empty())
            GTEST_SKIP() << skip;
        FAIL() << sharedPostgresServer().problem();
    }
    const std::string photos = scratch.path("photos.json");
    const std::string backup = scratch.path("backup.json");
    writeCatalogue(photos, "/media/me/Photos/", photosVolume());
    writeCatalogue(backup, "/mnt/backup/", backupVolume());
    const ProgramRun added = runListwright(scratch.root(), "--library " + library + " --add-to-library " + lw::test::quoted(photos) + " " + lw::test::quoted(backup));
    ASSERT_EQ(added.exitCode, 0) << added.errors;

    // The labels are the last folder names of the two start folders, which the program is expected
    // to use when no --label is given.
    std::vector<std::pair<std::string, CataloguedFile>> catalogued;
    for (const auto& [file, label] : {std::pair(photos, "Photos"), std::pair(backup, "backup")}) {
        for (const CataloguedFile& entry : readCatalogueFiles(file))
            catalogued.emplace_back(label, entry);
    }
    for (const Search& search : kSearches) {
        SCOPED_TRACE(search.masks + " " + search.more);
        std::vector<std::string> expected;
        for (const auto& [label, entry] : catalogued) {
            // An entry that was not hashed has an empty digest here, so a search by hash cannot
            // select it.
            if (referenceMatches(search.masks, entry.name) && entry.size >= search.smallest && entry.size <= search.largest &&
                entry.modifiedNs >= search.fromNs && entry.modifiedNs < search.beforeNs &&
                (search.sha256.empty() || entry.sha256 == search.sha256))
                expected.push_back("[" + label + "] " + entry.folder + "|" + entry.name + "|" + std::to_string(entry.size));
        }
        // The searches share one output file. One that finds nothing must therefore leave no rows
        // of the search before it, or the comparison below fails.
        const std::string hits = scratch.path("hits.csv");
        const ProgramRun found =
            runListwright(scratch.root(), "--library " + library + " --find=" + lw::test::quoted(search.masks) + " " + search.more + " -o " + lw::test::quoted(hits));
        EXPECT_EQ(found.exitCode, expected.empty() ? 1 : 0) << found.errors;
        std::vector<std::string> sortedRows = hitRows(readWholeFile(hits));
        // The order of the hits is not tested, but their number is: a row listed twice makes the
        // vectors differ.
        std::sort(sortedRows.begin(), sortedRows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortedRows, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, LibrarySearchTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

} // namespace
} // namespace lw::test
