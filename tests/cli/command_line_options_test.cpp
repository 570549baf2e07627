/*
 * Checks how arguments become a request and then listing options, all inside the test process.
 * parseCommandLine gives either a request or a usage error; applyOptionChanges then carries the
 * request over to a ListingOptions and can itself return an error. The tests of accepted arguments
 * go through a helper that reports an unexpected usage error, while the test of bad usage handles
 * both steps itself. The last test compares the help text with the option table it describes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>

#include "app/command_line_options.h"
#include "support/options_printer.h"

namespace {

using lw::ListingOptions;
using Arguments = std::vector<std::string>;

// Parses arguments that are expected to be valid. A usage error is recorded as a test failure and
// an empty request is returned, so the caller's checks still run instead of std::get throwing.
lw::CommandLineRequest parsed(const Arguments& arguments)
{
    auto result = lw::parseCommandLine(arguments);
    if (const auto* error = std::get_if<lw::UsageError>(&result))
        ADD_FAILURE() << error->message;
    return std::get_if<lw::CommandLineRequest>(&result) ? std::get<lw::CommandLineRequest>(result) : lw::CommandLineRequest {};
}

// The expected result is written as a change to the defaults, so a row names only the fields its
// arguments should touch.
struct OptionCase {
    Arguments arguments;
    std::function<void(ListingOptions&)> change; // from the defaults
    // The format in which --from and --to are stored in the options; on the command line they are
    // given as YYYY-MM-DD.
    std::string dateFormat = "mm/dd/yyyy";
};

TEST(CommandLineOptions, MapOntoTheListingOptions)
{
    using namespace lw;
    // Some values are stored in another form than they are typed: "--levels all" becomes 0, and
    // the font size becomes its place, counted from zero, in 8, 9, 10, 11, 12, so 12 gives 4.
    const OptionCase cases[] = {
        {{"--include", "*.txt", "--exclude", "*.tmp; *.bak"}, [](ListingOptions& o) { o.IncludeFiles = "*.txt"; o.ExcludeFiles = "*.tmp; *.bak"; }},
        {{"--no-subdirs", "--no-hidden", "--exclude-empty"}, [](ListingOptions& o) { o.IncludeSub = false; o.IncludeHidden = false; o.ExcludeEmpty = true; }},
        {{"--levels", "3"}, [](ListingOptions& o) { o.Levels = 3; }},
        {{"--levels", "3", "--levels", "all"}, [](ListingOptions& o) { o.Levels = 0; }}, // the last one given counts
        {{"--from", "2024-03-01", "--to", "2024-03-31"},
         [](ListingOptions& o) { o.DateRange = true; o.FromDate = "03/01/2024"; o.ToDate = "03/31/2024"; }},
        {{"--to", "2024-03-31"}, [](ListingOptions& o) { o.DateRange = true; o.ToDate = "31.03.2024"; }, "dd.mm.yyyy"},
        {{"--date-kind", "accessed"}, [](ListingOptions& o) { o.DateType = DateKind::Accessed; }},
        {{"--columns", "type,short"},
         [](ListingOptions& o) {
             // The list replaces the default columns instead of adding to them: the two named are
             // on, the other four off.
             o.ShortName = o.FileType = true;
             o.LongName = o.FileSize = o.FileDate = o.FileAttr = false;
         }},
        {{"--details", "mp3,doc"}, [](ListingOptions& o) { o.MP3Info = o.MSOffice = true; }},
        {{"--details", "mp3", "--all-formats"}, [](ListingOptions& o) { o.MP3Info = o.AllFormats = true; }},
        {{"--sort", "ext"}, [](ListingOptions& o) { o.SortField = SortBy::Extension; }},
        {{"--sort", "attr", "--descending"}, [](ListingOptions& o) { o.SortField = SortBy::Attributes; o.SortOrder = SortDirection::Descending; }},
        {{"--dirs-only", "--tree", "--header", "Q3"}, [](ListingOptions& o) { o.DirOnly = o.Tree = o.PageHeader = true; }},
        {{"--csv-no-totals", "--csv-full-path", "combined"},
         [](ListingOptions& o) { o.CSVNoTotals = o.CSVFullPath = true; o.CSVFullPathOption = CsvFullPath::CombinedWithName; }},
        {{"--html-no-borders", "--html-no-shade"}, [](ListingOptions& o) { o.TableBorders = o.TableShade = false; }},
        {{"--font", "DejaVu Sans", "--font-size", "12"}, [](ListingOptions& o) { o.FontName = "DejaVu Sans"; o.FontSizeIndex = 4; }},
        {{"--page-columns", "4", "--landscape", "--shade"},
         [](ListingOptions& o) { o.Columns = PageColumns::Four; o.Orientation = PageOrientation::Landscape; o.PrintShade = true; }},
    };
    for (const auto& c : cases) {
        ListingOptions options;
        const auto error = lw::applyOptionChanges(parsed(c.arguments), options, c.dateFormat);
        // The message is read only when the check fails, and then there is an error to read it
        // from.
        EXPECT_FALSE(error) << error->message;
        ListingOptions expected;
        c.change(expected);
        // The options are compared as a whole, so an argument that also changes a field it should
        // not touch fails here.
        EXPECT_EQ(options, expected) << c.arguments.front();
    }
}

TEST(CommandLineOptions, RequestTheRunAndItsFile)
{
    // The folder is the one argument that is neither an option nor an option's value, and it may
    // stand between options.
    const auto request = parsed({"-q", "tree", "-o", "list.txt", "--format", "csv", "--use-settings", "--header", "Q3 & <Co>"});
    EXPECT_TRUE(request.quiet);
    EXPECT_TRUE(request.useSettings);
    EXPECT_FALSE(request.showHelp || request.showVersion);
    EXPECT_EQ(request.folder, "tree");
    EXPECT_EQ(request.outputFile, "list.txt");
    EXPECT_EQ(request.pageHeaderText, "Q3 & <Co>");
    EXPECT_EQ(lw::exportFormatFor(request), lw::ExportFormat::CommaDelimited); // --format over the extension
    EXPECT_TRUE(parsed({"-h"}).showHelp);
    EXPECT_TRUE(parsed({"--version"}).showVersion);

    // The extension counts in either case and is taken from the file name alone: in "out.csv/list"
    // the dot belongs to the folder, so the format is text, as for a name without an extension.
    const std::pair<const char*, lw::ExportFormat> byExtension[] = {
        {"list.CSV", lw::ExportFormat::CommaDelimited}, {"list.htm", lw::ExportFormat::Html},
        {"list.html", lw::ExportFormat::Html},          {"list.text", lw::ExportFormat::Text},
        {"out.csv/list", lw::ExportFormat::Text},       {"list", lw::ExportFormat::Text},
        {"tree.JSON", lw::ExportFormat::Json},          {"tree.jsonl", lw::ExportFormat::Json},
    };
    for (const auto& [file, format] : byExtension)
        EXPECT_EQ(lw::exportFormatFor(parsed({"-o", file})), format) << file;
}

// "--" ends the options; "--flag=value" carries a value that begins with "-".
TEST(CommandLineOptions, DashesEndTheOptionsOrJoinAValue)
{
    // Each value begins with "-" and is accepted because "=" joins it to its flag. The "-x" after
    // "--" is a folder; before it, it would be an unknown option.
    const auto request = parsed({"--output=-draft.txt", "--header=-- draft --", "-q", "--", "-x"});
    EXPECT_EQ(request.folder, "-x");
    EXPECT_EQ(request.outputFile, "-draft.txt");
    EXPECT_EQ(request.pageHeaderText, "-- draft --");
    EXPECT_TRUE(request.quiet);
    EXPECT_EQ(parsed({"--", "--quiet"}).folder, "--quiet");
    // The word after "--" must not act as the option too.
    EXPECT_FALSE(parsed({"--", "--quiet"}).quiet);
    EXPECT_EQ(parsed({"-o", "-", "tree"}).outputFile, "-"); // standard output, not an option
}

// Short options as getopt reads them: bundled, and a value joined to its letter or in the
// next argument.
TEST(CommandLineOptions, ShortOptionsBundleAndTakeJoinedValues)
{
    // Letters in a bundle are read from left to right until one takes a value, which uses up the
    // rest. "-qolist.txt" sets quiet and then the file "list.txt", while "-oq" names a file "q"
    // and leaves quiet off.
    struct Case {
        Arguments arguments;
        std::string outputFile;
        bool quiet = false;
        bool help = false;
    } cases[] = {
        {{"tree", "-o", "list.txt"}, "list.txt"},
        {{"tree", "-olist.txt"}, "list.txt"},
        {{"tree", "--output=list.txt"}, "list.txt"},
        {{"tree", "-qo", "list.txt"}, "list.txt", true},
        {{"tree", "-qolist.txt"}, "list.txt", true},
        {{"tree", "-o-draft.txt"}, "-draft.txt"}, // joined, a value may begin with "-"
        {{"tree", "-oq"}, "q"},                   // after -o the rest is its value
        {{"tree", "-qh"}, "", true, true},
    };
    for (const Case& c : cases) {
        const auto request = parsed(c.arguments);
        // The label is the second argument, since the first is "tree" in every row.
        EXPECT_EQ(request.folder, "tree") << c.arguments[1];
        EXPECT_EQ(request.outputFile, c.outputFile) << c.arguments[1];
        EXPECT_EQ(request.quiet, c.quiet) << c.arguments[1];
        EXPECT_EQ(request.showHelp, c.help) << c.arguments[1];
    }
}

TEST(CommandLineOptions, BadUsageSaysWhatIsWrong)
{
    // A repeated output file is an error, and the message names the spelling used the second time:
    // "-o a.txt --output b.txt" complains about --output. A date must exist in the calendar as
    // well as have the right shape, so 2024-02-30 is refused.
    const std::pair<Arguments, std::string> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"tree", "-o"}, "-o needs a value"},
        {{"tree", "-qo"}, "-o needs a value"},
        {{"tree", "-qx"}, "unknown option -x in -qx"},
        {{"-x"}, "unknown option -x"},
        {{"tree", "-qo", "-q"}, "-o needs a value, not the option -q (a value that begins with \"-\" is written --output=VALUE)"},
        {{"tree", "-oa.txt", "-ob.txt"}, "-o can be given only once"},
        {{"tree", "-o", "--quiet"}, "-o needs a value, not the option --quiet (a value that begins with \"-\" is written --output=VALUE)"},
        {{"tree", "--header", "-x"}, "--header needs a value, not the option -x (a value that begins with \"-\" is written --header=VALUE)"},
        {{"tree", "-o", ""}, "-o needs a file name"},
        {{"tree", "--output="}, "--output needs a file name"},
        {{"tree", "-o", "a.txt", "--output", "b.txt"}, "--output can be given only once"},
        {{"tree", "--pdf", "a.pdf", "--pdf", "b.pdf"}, "--pdf can be given only once"},
        {{"tree", "--quiet=yes"}, "--quiet takes no value"},
        {{"--format", "pdf"}, "--format takes txt, csv, html or json, not \"pdf\""},
        {{"tree", "more"}, "only one folder can be listed; \"more\" is one too many"},
        {{"--levels", "11"}, "--levels takes a number from 1 to 10 or \"all\""},
        {{"--levels", "0"}, "--levels takes a number from 1 to 10 or \"all\""}, // "all" is said in words
        {{"--from", "2024-02-30"}, "--from takes a date as YYYY-MM-DD, not \"2024-02-30\""},
        {{"--to", "31.03.2024"}, "--to takes a date as YYYY-MM-DD, not \"31.03.2024\""},
        {{"--sort", "name"}, "--sort takes short, long, ext, type, size, date or attr, not \"name\""},
        {{"--font-size", "10.5"}, "--font-size takes 8, 9, 10, 11 or 12, not \"10.5\""},
        {{"--columns", "long,colour"}, "unknown column \"colour\" (short, long, type, size, date, attr)"},
        {{"--details", "exif"}, "unknown detail \"exif\" (version, mp3, image, doc)"},
    };
    for (const auto& [arguments, message] : cases) {
        // An error may come from parsing or only from applying the request. Either is accepted, so
        // a check can move from one step to the other without changing this table.
        auto result = lw::parseCommandLine(arguments);
        std::optional<lw::UsageError> error;
        if (auto* request = std::get_if<lw::CommandLineRequest>(&result)) {
            ListingOptions options;
            error = lw::applyOptionChanges(*request, options, "mm/dd/yyyy");
        } else {
            error = std::get<lw::UsageError>(result);
        }
        // This has to stop the test, because the next line reads the message out of the optional.
        ASSERT_TRUE(error) << arguments.front();
        EXPECT_EQ(error->message, message);
    }
}

} // namespace

namespace {

// --help fits a terminal of 80 columns, and filling its lines loses no word of any option's help.
TEST(CommandLineOptions, HelpFitsEightyColumns)
{
    // The help is compared word by word, so line breaks and indentation do not matter.
    const std::string help = lw::usageText();
    std::istringstream lines(help);
    std::string words;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        // The space keeps the last word of a line apart from the first word of the next.
        words += line + " ";
    }
    std::istringstream shown(words);
    const std::vector<std::string> shownWords {std::istream_iterator<std::string>(shown), {}};
    for (const lw::CommandLineOption& option : lw::commandLineOptions()) {
        // Options marked as not listed are left out of the help on purpose and are not looked for.
        if (!option.listed)
            continue;
        std::istringstream helpText(lw::usageFlags(option) + " " + lw::usageHelp(option));
        const std::vector<std::string> wanted {std::istream_iterator<std::string>(helpText), {}};
        // std::search needs the option's flags and help as one unbroken run of words. A word
        // dropped or swapped where a line was filled breaks the run, and the search then returns
        // the end.
        EXPECT_NE(std::search(shownWords.begin(), shownWords.end(), wanted.begin(), wanted.end()), shownWords.end())
            << option.flag;
    }
}

} // namespace
