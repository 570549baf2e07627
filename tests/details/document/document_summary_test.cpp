/*
 * Checks what readDocumentSummary returns for fixture files given by path and for compound files
 * built in memory. The fixture cases compare status and main texts with values from an independent
 * reader. The built files cover what the fixtures do not: large sectors, a missing summary stream
 * and a huge property table. Two tests also limit the time taken, so they depend on the speed of
 * the machine as well as on the result.
 */
#include "details/document/document_summary.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "support/compound_file_builder.h"

namespace {

using lw::DocReadStatus;

std::string fixture(const std::string& name) { return std::string(LW_FIXTURES_DIR) + "/doc/" + name; }

// A file that cannot be opened gives an empty string and no error, so a caller that needs the
// bytes has to check for that.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Expected values as Python's olefile reports them (tests/fixtures/doc/README.md).
struct FixtureCase {
    // Relative to the doc fixture folder, so a case may climb out of it with "../". An empty text
    // below stands for a missing property as well as for a file that was not read; the status
    // tells which.
    const char* file;
    DocReadStatus status;
    std::string title;
    std::string subject;
    std::string author;
};

class DocumentFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(DocumentFixtures, MatchOlefile)
{
    const FixtureCase& expected = GetParam();
    const lw::DocumentSummary info = lw::readDocumentSummary(fixture(expected.file));
    EXPECT_EQ(info.Status, expected.status);
    EXPECT_EQ(info.Title, expected.title);
    EXPECT_EQ(info.Subject, expected.subject);
    EXPECT_EQ(info.Author, expected.author);
}

// The last case names a path below a regular file. The system reports that differently from a
// missing name, but the expected status is the same.
INSTANTIATE_TEST_SUITE_P(
    , DocumentFixtures,
    testing::Values(FixtureCase{"summary.doc", DocReadStatus::Read, "Отчёт за май", "Quarterly café figures", "Jürgen Müller"},
                    FixtureCase{"author-only.doc", DocReadStatus::Read, "", "", "Anna Schmidt"},
                    FixtureCase{"title-only.doc", DocReadStatus::Read, "Draft", "", ""},
                    FixtureCase{"sheet.xls", DocReadStatus::Read, "Budget 2024", "Überblick", "Ελένη Παπαδοπούλου"},
                    FixtureCase{"truncated.doc", DocReadStatus::Unreadable, "", "", ""},
                    FixtureCase{"plain-text.doc", DocReadStatus::Unreadable, "", "", ""},
                    // Compound files of today's Office holding only an encrypted package: olefile
                    // finds no summary stream in them (tests/fixtures/documents/expected.json).
                    FixtureCase{"../documents/password_to_open.docx", DocReadStatus::Unreadable, "", "", ""},
                    FixtureCase{"../documents/password_to_open.xlsx", DocReadStatus::Unreadable, "", "", ""},
                    FixtureCase{"no-such-file.doc", DocReadStatus::NoSuchFile, "", "", ""},
                    FixtureCase{"summary.doc/inside", DocReadStatus::NoSuchFile, "", "", ""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
        // "summary.doc" becomes "summary_doc". Two files that differ only in punctuation would
        // clash.
        std::string name;
        for (char c : std::string(info.param.file))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(DocumentSummary, ReadsTheOtherFieldsLibreOfficeWrote)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The expected hours hold for the time zone set above, so it has to be in place before the
    // read. It is not restored afterwards.
    const lw::DocumentSummary info = lw::readDocumentSummary(fixture("summary.doc"));
    ASSERT_EQ(info.Status, DocReadStatus::Read);
    EXPECT_EQ(info.LastAuthor, "Jürgen Müller");
    EXPECT_EQ(info.RevNumber, "0");
    EXPECT_EQ(info.Created, (lw::DocDateTime{2023, 5, 14, 9, 30, 12}));
    // olefile says 17:45:03; the DOS form keeps two-second steps.
    EXPECT_EQ(info.LastSaved, (lw::DocDateTime{2023, 6, 1, 17, 45, 2}));
    EXPECT_EQ(info.LastPrinted, (lw::DocDateTime{2023, 6, 2, 8, 0, 0}));
    EXPECT_EQ(info.EditTime, 0);
}

TEST(DocumentSummary, ReadsSummaryFromLargeSectorFiles)
{
    const std::string summary = fileBytes(fixture("summary-information.bin"));
    // Without this check a missing fixture would show up only as a puzzling failure of the reader.
    ASSERT_FALSE(summary.empty());
    lw::test::CompoundFileBuilder builder(4096);
    // 9000 bytes take three sectors of 4096, so the file also holds a stream that runs over
    // several sectors.
    builder.addStream(u"WordDocument", std::string(9000, 'w'));
    builder.addStream(u"\u0005SummaryInformation", summary);
    const std::string bytes = builder.build();
    lw::MemorySource source(bytes.data(), bytes.size());
    const lw::DocumentSummary info = lw::readDocumentSummary(source);
    EXPECT_EQ(info.Status, DocReadStatus::Read);
    EXPECT_EQ(info.Title, "Отчёт за май");
    EXPECT_EQ(info.Author, "Jürgen Müller");
}

TEST(DocumentSummary, CompoundFileWithoutSummaryIsUnreadable)
{
    lw::test::CompoundFileBuilder builder;
    builder.addStream(u"WordDocument", "text");
    // The content is a valid summary and only the last letter of the name is missing, so a reader
    // that matched by prefix would wrongly succeed.
    builder.addStream(u"\u0005SummaryInformatio", fileBytes(fixture("summary-information.bin")));
    const std::string bytes = builder.build();
    lw::MemorySource source(bytes.data(), bytes.size());
    EXPECT_EQ(lw::readDocumentSummary(source).Status, DocReadStatus::Unreadable);
}

// A summary whose table names the eight texts 10,000 times over: all but the last three
// entries point at one text longer than the 64 KiB a text is cut to; the last three give
// the title, subject and author their own short texts.
std::string summaryWithManyEntries()
{
    constexpr std::uint32_t kEntries = 10'000;
    const std::string longText(70'000, 'x');
    // The section starts at 48 with its size and entry count, 8 bytes in all, followed by 8 bytes
    // per entry. The first text therefore lies at 48 + 8 + 80,000 = 80,056.
    const std::uint32_t values = 48 + 8 + 8 * kEntries;
    std::string set(values, '\0');
    lw::test::putLe32(set, 0, 0x0000FFFE);
    lw::test::putLe32(set, 24, 1);
    lw::test::putLe32(set, 44, 48);
    lw::test::putLe32(set, 52, kEntries);
    // Appends a type, a length and the bytes, padded to a multiple of four: "Title" with its zero
    // takes 8 + 6 = 14 bytes, padded to 16. The result counts from the section start, so the first
    // text, at 80,056, gives 80,008.
    const auto addText = [&set](const std::string& bytes) {
        const auto at = static_cast<std::uint32_t>(set.size());
        set += std::string(8, '\0') + bytes;
        set.resize((set.size() + 3) / 4 * 4, '\0');
        lw::test::putLe32(set, at, 30);
        lw::test::putLe32(set, at + 4, static_cast<std::uint32_t>(bytes.size()));
        return at - 48;
    };
    const std::uint32_t shared = addText(longText);
    // The explicit lengths keep the closing zero, which a plain literal would lose.
    const std::uint32_t own[3] = {addText(std::string("Title\0", 6)), addText(std::string("Subject\0", 8)),
                                  addText(std::string("Author\0", 7))};
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        const bool last = i >= kEntries - 3;
        // Entries 9997 to 9999 get the numbers 2, 3 and 4 for title, subject and author. Those
        // before run through 2 to 9 again and again, so the last three must override earlier
        // values.
        lw::test::putLe32(set, 56 + 8 * i, last ? 2 + (i - (kEntries - 3)) : 2 + i % 8);
        lw::test::putLe32(set, 60 + 8 * i, last ? own[i - (kEntries - 3)] : shared);
    }
    // Written last, because the size includes the texts appended above.
    lw::test::putLe32(set, 48, static_cast<std::uint32_t>(set.size() - 48));
    lw::test::CompoundFileBuilder builder;
    builder.addStream(u"WordDocument", "text");
    builder.addStream(u"\u0005SummaryInformation", set);
    return builder.build();
}

// Drops what the callable returns, so callers store the result through a captured variable. Part
// milliseconds are cut off: 49.9 counts as 49.
template <typename Read>
std::chrono::milliseconds timeOf(Read read)
{
    const auto start = std::chrono::steady_clock::now();
    read();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// Hostile tables once cost seconds a file: every entry read its value again, and a table
// that ran past the stream's bytes was walked to its claimed end.
TEST(DocumentSummary, FuzzedTablesAreRefusedAtOnce)
{
    for (const char* name : {"fuzzed-table-a.doc", "fuzzed-table-b.doc"}) {
        SCOPED_TRACE(name);
        lw::DocumentSummary info;
        const auto took = timeOf([&] { info = lw::readDocumentSummary(fixture(name)); });
        EXPECT_LT(took.count(), 50);
        EXPECT_EQ(info.Status, DocReadStatus::Unreadable);
        // The joined text is empty only if all three are, so nothing from a refused table may leak
        // out.
        EXPECT_EQ(info.Title + info.Subject + info.Author, "");
    }
}

TEST(DocumentSummary, ManyEntriesCostTheirValuesOnce)
{
    const std::string bytes = summaryWithManyEntries();
    lw::MemorySource source(bytes.data(), bytes.size());
    lw::DocumentSummary info;
    const auto took = timeOf([&] { info = lw::readDocumentSummary(source); });
    // Reading the shared text anew for each of its 9,997 entries would copy 64 KiB each time,
    // about 625 MiB in all.
    EXPECT_LT(took.count(), 50);
    ASSERT_EQ(info.Status, DocReadStatus::Read);
    EXPECT_EQ(info.Title, "Title");
    EXPECT_EQ(info.Subject, "Subject");
    EXPECT_EQ(info.Author, "Author");
    // The entries before name the other texts too; each keeps the last, cut to 64 KiB.
    for (const std::string* text : {&info.Keywords, &info.Comments, &info.Template, &info.LastAuthor, &info.RevNumber})
        EXPECT_EQ(*text, std::string(64 * 1024, 'x'));
}

TEST(DocumentSummary, CancelEndsALongTable)
{
    const std::string bytes = summaryWithManyEntries();
    lw::MemorySource source(bytes.data(), bytes.size());
    int asked = 0;
    // Answers true from the first call, so the reading has to stop the first time it asks. The
    // count proves that it asked at all.
    const lw::DocumentSummary info = lw::readDocumentSummary(source, [&asked] { return ++asked > 0; });
    EXPECT_GE(asked, 1);
    EXPECT_EQ(info.Status, DocReadStatus::Unreadable);
    EXPECT_EQ(info.Title, "") << "the title comes after the point where the reading stopped";
}

} // namespace
