/*
 * Reads document summaries and checks the status and the fields, by path for the fixture documents
 * and from memory for built compound files. The status tells three outcomes apart: a summary was
 * read, the file has no usable summary, or there is no such file. The built files reuse a summary
 * stream kept as a fixture, so that container and stream name can vary while the property data
 * stays the same.
 */
#include "details/document/document_summary.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "support/compound_file_builder.h"

namespace {

using lw::DocReadStatus;

std::string fixture(const std::string& name) { return std::string(LW_FIXTURES_DIR) + "/doc/" + name; }

// Returns an empty string when the file cannot be opened, with no error of its own.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Expected values as Python's olefile reports them (tests/fixtures/doc/README.md).
struct FixtureCase {
    const char* file;
    DocReadStatus status;
    std::string title;
    std::string subject;
    std::string author;
};

class DocumentFixtures : public testing::TestWithParam<FixtureCase> {};

// The text fields are compared whatever the status is, so a failed read must leave them empty. A
// document that lacks a title still counts as Read.
TEST_P(DocumentFixtures, MatchOlefile)
{
    const FixtureCase& expected = GetParam();
    const lw::DocumentSummary info = lw::readDocumentSummary(fixture(expected.file));
    EXPECT_EQ(info.Status, expected.status);
    EXPECT_EQ(info.Title, expected.title);
    EXPECT_EQ(info.Subject, expected.subject);
    EXPECT_EQ(info.Author, expected.author);
}

// "summary.doc/inside" uses a file as if it were a folder; that counts as no such file, not as an
// unreadable one. The truncated and plain text files do exist and are therefore Unreadable.
INSTANTIATE_TEST_SUITE_P(
    , DocumentFixtures,
    testing::Values(FixtureCase{"summary.doc", DocReadStatus::Read, "Отчёт за май", "Quarterly café figures", "Jürgen Müller"},
                    FixtureCase{"author-only.doc", DocReadStatus::Read, "", "", "Anna Schmidt"},
                    FixtureCase{"title-only.doc", DocReadStatus::Read, "Draft", "", ""},
                    FixtureCase{"sheet.xls", DocReadStatus::Read, "Budget 2024", "Überblick", "Ελένη Παπαδοπούλου"},
                    FixtureCase{"truncated.doc", DocReadStatus::Unreadable, "", "", ""},
                    FixtureCase{"plain-text.doc", DocReadStatus::Unreadable, "", "", ""},
                    FixtureCase{"no-such-file.doc", DocReadStatus::NoSuchFile, "", "", ""},
                    FixtureCase{"summary.doc/inside", DocReadStatus::NoSuchFile, "", "", ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "summary.doc/inside"
        // becomes "summary_doc_inside".
        std::string name;
        for (char c : std::string(info.param.file))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(DocumentSummary, ReadsTheOtherFieldsLibreOfficeWrote)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The time zone has to be set before this call, since the stored UTC times are converted while
    // reading. It then stays set for the rest of the process.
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
    // Without this check a missing fixture would look like a fault in reading large sectors.
    ASSERT_FALSE(summary.empty());
    lw::test::CompoundFileBuilder builder(4096);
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
    // The name lacks its last letter while the content is a valid summary, so nothing but an exact
    // comparison of names can produce the expected status.
    builder.addStream(u"\u0005SummaryInformatio", fileBytes(fixture("summary-information.bin")));
    const std::string bytes = builder.build();
    lw::MemorySource source(bytes.data(), bytes.size());
    EXPECT_EQ(lw::readDocumentSummary(source).Status, DocReadStatus::Unreadable);
}

} // namespace
