/*
 * Checks the comma-delimited and HTML exports against golden files, and the escaping functions
 * against tables of input and expected output. Each golden case changes the default options and
 * lists the same kind of sample tree; a case that cancels is compared with the front part of the
 * default golden file instead of one of its own. A separate test looks for fixed pieces in
 * listings of the root folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "export/csv_field.h"
#include "export/markup_text.h"
#include "listing/status_texts.h"
#include "support/export_fixture.h"
#include "support/golden.h"

namespace {

using lw::ExportFormat;
using lw::ListingOptions;
using lw::test::TempTree;

// The name is that of the golden file without its extension, so two cases may share one file to
// demand identical output. For a cancelling case it only labels failures, and the options must
// stay the defaults, because the default listing is what it is compared with.
struct FormatCase {
    const char* name;
    std::function<void(ListingOptions&)> change;
    bool dayFirst24Hour = false;
    // Cancel as the listing turns to this folder: the default listing up to that folder's
    // heading, whole lines and no totals, is expected.
    const char* cancelAtFolder = nullptr;
};

// The cases of one call list one sample tree, but options and host are made anew for each, so no
// case inherits another's settings or cancel.
void expectGoldens(ExportFormat format, const char* folder, const char* extension, std::initializer_list<FormatCase> cases)
{
    TempTree tree;
    lw::test::buildSampleTree(tree);
    for (const auto& c : cases) {
        ListingOptions options;
        c.change(options);
        lw::test::ScriptedHost host = c.cancelAtFolder ? lw::test::ScriptedHost(std::string(lw::status_text::kProcessingDirectory) + tree.root() + "/" + c.cancelAtFolder)
                                                       : lw::test::ScriptedHost();
        const auto locale = c.dayFirst24Hour ? lw::test::germanLocale() : lw::test::usLocale();
        const std::string output = lw::test::exportListing(options, tree.root(), format, &host, locale, "Header & <Co>");
        if (!c.cancelAtFolder) {
            lw::test::expectGolden(folder, std::string(c.name) + extension, output, tree.root());
            continue;
        }
        EXPECT_EQ(host.status, " Export canceled") << c.name;
        const std::string whole = lw::test::readWholeFile(std::string(LW_FIXTURES_DIR) + "/" + folder + "/default" + extension);
        // The blank line before a folder belongs to its heading in a comma-delimited listing.
        const std::string heading = std::string(format == ExportFormat::Html ? "\r\n<TR><TD COLSPAN=6><B>" : "\r\n\r\n") + "ROOT/" + c.cancelAtFolder;
        const auto cut = whole.find(heading);
        // Without this stop, npos + 2 would wrap to 1 and the output would be compared with a
        // single character. It leaves the whole function, so the cases after it are not run.
        ASSERT_NE(cut, std::string::npos) << c.name;
        std::string portable = output;
        // The golden file has ROOT where this output has the tree's real path.
        for (std::size_t pos; (pos = portable.find(tree.root())) != std::string::npos;)
            portable.replace(pos, tree.root().size(), "ROOT");
        // The 2 keeps the CR LF that ends the last whole line and drops the heading after it. In a
        // comma-delimited listing the second CR LF, the blank line, goes with the heading.
        EXPECT_EQ(portable, whole.substr(0, cut + 2)) << c.name;
    }
}

TEST(CommaDelimitedExport, MatchesTheGoldenListings)
{
    expectGoldens(ExportFormat::CommaDelimited, "csv", ".csv",
                  {
                      {"default", [](ListingOptions&) {}},
                      {"all_columns_24_hour", [](ListingOptions& o) { o.ShortName = o.FileType = true; o.PageHeader = true; }, true},
                      {"full_path_separate", [](ListingOptions& o) { o.CSVFullPath = true; o.CSVFullPathOption = lw::CsvFullPath::SeparateField; }},
                      {"full_path_combined", [](ListingOptions& o) { o.CSVFullPath = true; o.CSVFullPathOption = lw::CsvFullPath::CombinedWithName; o.ShortName = true; }},
                      // Ticked, but with neither place chosen: no path is written at all.
                      {"default", [](ListingOptions& o) { o.CSVFullPath = true; o.CSVFullPathOption = std::nullopt; }},
                      {"no_totals_files", [](ListingOptions& o) { o.CSVNoTotals = true; }},
                      {"no_totals_dirs_only", [](ListingOptions& o) { o.CSVNoTotals = true; o.DirOnly = true; o.Tree = true; }},
                      {"dirs_only_include_txt", [](ListingOptions& o) { o.DirOnly = true; o.IncludeFiles = "*.txt"; }},
                      {"cancelled", [](ListingOptions&) {}, false, "Banana/deep"},
                  });
}

TEST(HtmlExport, MatchesTheGoldenListings)
{
    expectGoldens(ExportFormat::Html, "html", ".html",
                  {
                      {"default", [](ListingOptions&) {}},
                      {"all_columns_no_borders_24_hour", [](ListingOptions& o) { o.ShortName = o.FileType = true; o.TableBorders = false; o.PageHeader = true; }, true},
                      {"no_shade_no_subdirs", [](ListingOptions& o) { o.TableShade = false; o.IncludeSub = false; }},
                      {"long_name_only", [](ListingOptions& o) { o.FileSize = o.FileDate = o.FileAttr = false; }},
                      {"dirs_only", [](ListingOptions& o) { o.DirOnly = true; o.ExcludeFiles = "*.tmp"; }},
                      {"dirs_only_tree_include_txt", [](ListingOptions& o) { o.DirOnly = o.Tree = true; o.IncludeFiles = "*.txt"; }},
                      {"cancelled", [](ListingOptions&) {}, false, "Banana/deep"},
                  });
}

TEST(ExportRoot, RootStartFolderInTreeRowsIsNeverShaded)
{
    ListingOptions options;
    options.DirOnly = options.Tree = true;
    options.Levels = 1;
    const std::string html = lw::test::exportListing(options, "/", ExportFormat::Html);
    // A blank inside the TR tag is what sets the two rows apart: the start folder's has none, the
    // unshaded row below it has one.
    EXPECT_NE(html.find("\r\n\r\n<TR><TD>/</TD><TD ALIGN=RIGHT>"), std::string::npos);
    EXPECT_NE(html.find("<TR ><TD>&nbsp;&nbsp;&nbsp;"), std::string::npos); // the first folder below: not shaded
    const std::string csv = lw::test::exportListing(options, "/", ExportFormat::CommaDelimited);
    EXPECT_NE(csv.find("Directory,Files,Bytes\r\n\r\n/,"), std::string::npos);
}

struct EscapeCase {
    const char* in;
    const char* html;
    const char* link;
    const char* field;
};

// The page text gets entities and marks, the link percent-encodes characters that have a meaning
// in a URL, and the field only adds quotes and doubles inner ones. So 100% #1?.txt is unchanged in
// the text but becomes 100%25 %231%3F.txt in the link, where a bare # or ? would end the path
// early.
TEST(MarkupText, OutsideTextsCannotBreakTheirFormat)
{
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // the b of break would otherwise join the escape before it.
    const EscapeCase cases[] = {
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;", "&lt;img src=x onerror=alert(1)&gt;", "\"<img src=x onerror=alert(1)>\""},
        {"a&b \"c\"", "a&amp;b &quot;c&quot;", "a&amp;b &quot;c&quot;", "\"a&b \"\"c\"\"\""},
        {"100% #1?.txt", "100% #1?.txt", "100%25 %231%3F.txt", "\"100% #1?.txt\""},
        {"line\nbreak\\", "line\xEF\xBF\xBD" "break\\", "line%0Abreak%5C", "\"line\nbreak\\\""},
        {"Müller 写真.txt", "Müller 写真.txt", "Müller 写真.txt", "\"Müller 写真.txt\""},
        // No control character reaches the page's text, whatever a reader would make of it;
        // the link keeps the exact bytes, percent-encoded.
        {"cr\rname", "cr\xEF\xBF\xBDname", "cr%0Dname", "\"cr\rname\""},
        {"esc\x1B[2J bel\x07 del\x7F", "esc\xEF\xBF\xBD[2J bel\xEF\xBF\xBD del\xEF\xBF\xBD", "esc%1B[2J bel%07 del%7F",
         "\"esc\x1B[2J bel\x07 del\x7F\""},
        {"csi\xC2\x9B" "2J nel\xC2\x85", "csi\xEF\xBF\xBD" "2J nel\xEF\xBF\xBD", "csi%C2%9B" "2J nel%C2%85",
         "\"csi\xC2\x9B" "2J nel\xC2\x85\""},
        // A byte that is no UTF-8: one mark in the text, the byte itself in the link.
        {"stray\x9B.txt", "stray\xEF\xBF\xBD.txt", "stray%9B.txt", "\"stray\x9B.txt\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::escapeHtml(c.in), c.html);
        EXPECT_EQ(lw::htmlLinkTarget(c.in), c.link);
        EXPECT_EQ(lw::quotedField(c.in), c.field);
    }
    // A plain path stays unquoted here, while one with a comma is quoted, as it would otherwise
    // read as two fields.
    EXPECT_EQ(lw::bareField("/data/plain"), "/data/plain");
    EXPECT_EQ(lw::bareField("/data/a,b"), "\"/data/a,b\"");
}

} // namespace
