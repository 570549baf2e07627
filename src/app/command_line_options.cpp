/*
 * Turns the arguments into a request, and later into changes of the listing options, from one
 * table that holds the flags, value kind, help and effect of the options. Parsing looks an
 * argument up in the table, takes its value, and applies it to the request at once or queues it
 * there as text. The queue is worked off by a second call, when the caller has the starting
 * options and the locale's date format, so some bad values are refused only at that point. The
 * first error ends either step and is returned as a value. The usage text is built from the same
 * rows, translated, while the helpers that hand out single flags and help texts leave them in
 * English.
 */
#include "app/command_line_options.h"

#include <algorithm>
#include <charconv>

#include <QtGlobal>

#include "app/command_line_language.h"
#include "listing/run_setup.h"
#include "platform/screen_columns.h"

namespace lw {
namespace {

// Only the help is translated here: the manual page reads the same table and stays English.
constexpr const char* kTextContext = "lw::CommandLine";

using Outcome = std::optional<UsageError>;

// Choices in the order of the enumerations they select.
constexpr std::string_view kFormats[] = {"txt", "csv", "html", "json"};
constexpr std::string_view kDateKinds[] = {"modified", "created", "accessed"};
// The position matters here too, though no enumeration is cast: setFlagsFromList pairs these names
// by index with the flags that --columns passes, so a new name needs its flag at the same place
// there.
constexpr std::string_view kColumns[] = {"short", "long", "type", "size", "date", "attr"};
constexpr std::string_view kDetails[] = {"version", "mp3", "image", "doc"};
// With a single choice the index tells nothing more: the list serves to refuse other names, and
// the --hash row sets its flag without looking at the choice.
constexpr std::string_view kHashes[] = {"sha256"};
constexpr std::string_view kSortFields[] = {"short", "long", "ext", "type", "size", "date", "attr"};
constexpr std::string_view kFullPathPlacements[] = {"separate", "combined"};
// The index is what is stored, not the size: "10" is at place 2, so --font-size 10 sets
// FontSizeIndex to 2.
constexpr std::string_view kFontSizes[] = {"8", "9", "10", "11", "12"};
// The index is cast to PageColumns, so "4" becomes the value 2 and not 4.
constexpr std::string_view kPageColumns[] = {"1", "2", "4"};
constexpr std::string_view kPapers[] = {"letter", "a4", "legal"};

// The section titles stay in English here: QT_TRANSLATE_NOOP marks the text for the translators
// and returns it unchanged. usageText translates a title when it prints it, and compares the
// English ones to see where a new section begins.
constexpr std::string_view kOutput = QT_TRANSLATE_NOOP("lw::CommandLine", "Output");
constexpr std::string_view kWhichFiles = QT_TRANSLATE_NOOP("lw::CommandLine", "Which files");
constexpr std::string_view kWhatToShow = QT_TRANSLATE_NOOP("lw::CommandLine", "What to show");
constexpr std::string_view kFileFormats = QT_TRANSLATE_NOOP("lw::CommandLine", "Comma-delimited and HTML files");
constexpr std::string_view kPrintedPages = QT_TRANSLATE_NOOP("lw::CommandLine", "Printed pages (kept in the settings)");
constexpr std::string_view kLibrary = QT_TRANSLATE_NOOP("lw::CommandLine", "The library of catalogues");

// Splits at commas and drops empty items, so "size,,date," gives "size" and "date", and an empty
// text gives no items. Blanks are kept: "size, date" yields " date", which matches no name in the
// tables.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // The start may equal the size after a trailing comma. substr accepts that position and
    // returns an empty item, which is dropped, and the missing next comma then ends the loop.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty())
            items.push_back(item);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

// Returns the position of a name, or -1 when it is not in the list. The comparison is exact, so
// "CSV" does not match "csv".
int indexOf(std::span<const std::string_view> names, std::string_view value)
{
    const auto it = std::find(names.begin(), names.end(), value);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// "a, b or c"
std::string spokenList(std::span<const std::string_view> names)
{
    // The last name is joined by the translated " or " and the ones before it by a comma:
    // kPageColumns reads "1, 2 or 4", two names have no comma, and a single name stands alone.
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? translate("lw::CommandLine", " or ") : std::string(", ");
        text += names[i];
    }
    return text;
}

// Unlike spokenList this translates nothing, because its results show names as they must be typed,
// such as "txt|csv|html|json".
std::string joined(std::span<const std::string_view> names, std::string_view separator)
{
    std::string text;
    for (const auto name : names) {
        // The text is still empty before the first name, so no separator leads the result. This
        // relies on the first name not being empty.
        if (!text.empty())
            text += separator;
        text += name;
    }
    return text;
}

// Reads a whole text as a decimal number. from_chars skips no blanks and takes no "+", and it
// reports an error for an empty text or a number too large for int.
std::optional<int> parseNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit without calling it an error, so the
    // end is checked as well: "10x" reads 10 but stops one short and is refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// YYYY-MM-DD, turned into the date box text of the locale's order.
std::optional<std::string> dateBoxFor(const std::string& text, const std::string& dateFormat)
{
    // The length and the two dashes fix where the fields stand, so the substr calls below stay
    // inside the text and "2024-3-9" is refused for its length.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = parseNumber(text.substr(0, 4));
    const auto month = parseNumber(text.substr(5, 2));
    const auto day = parseNumber(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    // The numbers are not checked against the calendar here. The text is built in the locale's
    // order and read back with the same format, and a date that parseDateBox refuses gives no
    // value.
    std::string box = dateBoxText(*year, *month, *day, dateFormat);
    if (!parseDateBox(box, dateFormat))
        return std::nullopt;
    return box;
}

// A comma list of names switches on exactly the flags it names.
Outcome setFlagsFromList(const std::string& list, std::span<const std::string_view> names,
                         std::initializer_list<bool*> flags, const std::string& what)
{
    // Everything is switched off first, so the list replaces the flags that were set before and
    // does not add to them: "size,date" also turns the long name off. An empty list leaves all of
    // them off.
    for (bool* flag : flags)
        *flag = false;
    for (const auto& item : splitList(list)) {
        // The index found among the names is used on the flags as well, so both must have the same
        // order and the flags must be at least as many. An unknown name stops the loop with the
        // earlier names already switched on, so the caller has to give up the options on an error.
        const int index = indexOf(names, item);
        if (index < 0)
            return UsageError {withArguments(translate("lw::CommandLine", "unknown %1 \"%2\" (%3)"), {translate(kTextContext, what.c_str()), item, joined(names, ", ")})};
        *flags.begin()[index] = true;
    }
    return std::nullopt;
}

// The value of a OneOf option as the index of its choice.
std::variant<int, UsageError> choiceOf(const CommandLineOption& option, const std::string& value)
{
    // Used both while parsing and when the queued changes are applied, so a wrong choice gets the
    // same message in both. With kFormats, "html" gives 2, and the row's function casts that to
    // its enumeration.
    const int index = indexOf(option.choices, value);
    if (index < 0)
        return UsageError {withArguments(translate("lw::CommandLine", "%1 takes %2, not \"%3\""), {std::string(option.flag), spokenList(option.choices), value})};
    return index;
}

// A row acts through toRequest, called while the arguments are read, through toOptions, called
// later by applyOptionChanges, or through both, as --header does. Keep the rows of a section
// together: usageText prints a title whenever the section differs from the row before. The
// designated initializers must follow the order in which the members are declared. Pointers to
// these rows are kept in requests, so the table must stay where it is for as long as the program
// runs.
const CommandLineOption kOptions[] = {
    {.flag = "--output", .alias = "-o", .valueKind = ValueKind::File, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "FILE"), .section = kOutput,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the export file (replaced if it exists, only when complete); \"-\" for standard output"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.outputFile = v.text; }},
    {.flag = "--format", .valueKind = ValueKind::OneOf, .choices = kFormats, .section = kOutput,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the format; otherwise from FILE's extension\n(.csv comma-delimited, .htm/.html HTML, .json a catalogue\nin JSON Lines, anything else text)"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.format = static_cast<ExportFormat>(v.choice); }},
    {.flag = "--compare", .valueKind = ValueKind::File, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "CATALOGUE"), .section = kOutput,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "check FOLDER (default: the catalogue's own)\n"
             "against a catalogue made with -o FILE.json\n"
             "(\"-\": standard input; gzip read as it is),\n"
             "listed with the catalogue's options; --exclude\n"
             "leaves masks out of both sides. The report on\n"
             "stdout, or with -o FILE.json as JSON; exit 0\n"
             "same, 1 different, 2 trouble or incomplete"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.compareCatalogue = v.text; }},
    {.flag = "--content-only", .section = kOutput,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "with --compare: only sizes and content hashes"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.compareContentOnly = true; }},
    {.flag = "--ignore-added", .section = kOutput,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "with --compare: what the catalogue lacks is\nno difference"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.compareIgnoreAdded = true; }},
    {.flag = "--use-settings", .section = kOutput, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "start from the settings the window saved, not the defaults"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.useSettings = true; }},
    {.flag = "--quiet", .alias = "-q", .section = kOutput, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "no progress or warnings on stderr, errors only"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.quiet = true; }},
    {.flag = "--pdf", .valueKind = ValueKind::File, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "FILE"), .section = kOutput,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the printed listing as a PDF file, 600 dots per inch (a file is replaced only when complete)"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.pdfFile = v.text; }},

    {.flag = "--include", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "MASKS"), .section = kWhichFiles,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "include masks separated by \";\" (default \"*.*\")"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.IncludeFiles = v.text; return {}; }},
    {.flag = "--exclude", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "MASKS"), .section = kWhichFiles,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "exclude masks separated by \";\" (a mask may have a folder part)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.ExcludeFiles = v.text; return {}; }},
    {.flag = "--no-subdirs", .section = kWhichFiles, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "list the folder alone"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.IncludeSub = false; return {}; }},
    {.flag = "--levels", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "N|all"), .section = kWhichFiles,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "how many levels of subfolders (default all)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome {
         // 0 stands for "all" in the settings only: on the command line "all" is said in words.
         const auto levels = v.text == "all" ? std::optional<int>(0) : parseNumber(v.text);
         // The text is tested as well as the number, because "all" has become 0 and would fail the
         // range. A typed "0" or "11" parses but is refused, and "1" to "10" pass.
         if (!levels || (v.text != "all" && (*levels < 1 || *levels > 10)))
             return UsageError {translate("lw::CommandLine", "--levels takes a number from 1 to 10 or \"all\"")};
         o.Levels = *levels;
         return {};
     }},
    {.flag = "--no-hidden", .section = kWhichFiles, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "leave out files and folders whose names begin\n"
                                                        "with \".\" (a folder with everything below it),\n"
                                                        "and system ones where DOS attributes are kept"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.IncludeHidden = false; return {}; }},
    {.flag = "--exclude-empty", .section = kWhichFiles, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "leave out folders without matching files"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.ExcludeEmpty = true; return {}; }},
    {.flag = "--from", .valueKind = ValueKind::Date, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "DATE"), .section = kWhichFiles,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "only files dated on or after DATE (YYYY-MM-DD)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome {
         // The text is already in the locale's date box order: applyOptionChanges converts a Date
         // value before it calls this function.
         o.FromDate = v.text;
         // Either end of the range switches the filter on. With --from alone, ToDate keeps the
         // value that the options started with.
         o.DateRange = true;
         return {};
     }},
    {.flag = "--to", .valueKind = ValueKind::Date, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "DATE"), .section = kWhichFiles,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "only files dated on or before DATE (YYYY-MM-DD)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome {
         o.ToDate = v.text;
         // Set here as well as in --from, so that --to works without it. Giving both options just
         // sets it twice.
         o.DateRange = true;
         return {};
     }},
    {.flag = "--date-kind", .valueKind = ValueKind::OneOf, .choices = kDateKinds, .section = kWhichFiles,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the file time that is shown and filtered (default modified)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.DateType = static_cast<DateKind>(v.choice); return {}; }},

    {.flag = "--columns", .valueKind = ValueKind::ListOf, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "LIST"), .choices = kColumns, .section = kWhatToShow,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "(default long,size,date,attr)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) {
         // The flags stand in the order of kColumns: "type" has index 2 and so reaches FileType,
         // the third pointer. Swapping two of them would switch on the wrong column without any
         // error.
         return setFlagsFromList(v.text, kColumns, {&o.ShortName, &o.LongName, &o.FileType, &o.FileSize, &o.FileDate, &o.FileAttr},
                                 QT_TRANSLATE_NOOP("lw::CommandLine", "column"));
     }},
    {.flag = "--details", .valueKind = ValueKind::ListOf, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "LIST"), .choices = kDetails, .section = kWhatToShow,
     .toOptions = [](ListingOptions& o, const GivenValue& v) {
         // Same pairing with kDetails: "doc" has index 3 and switches on MSOffice.
         return setFlagsFromList(v.text, kDetails, {&o.VerInfo, &o.MP3Info, &o.ImageInfo, &o.MSOffice}, QT_TRANSLATE_NOOP("lw::CommandLine", "detail"));
     }},
    {.flag = "--all-formats", .section = kWhatToShow,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "mp3, image and doc details of every audio, video, picture and document format too"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.AllFormats = true; return {}; }},
    {.flag = "--hash", .valueKind = ValueKind::OneOf, .choices = kHashes, .section = kWhatToShow,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "each regular file's content hash in text, comma-delimited and JSON listings"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.HashSHA256 = true; return {}; }},
    {.flag = "--sort", .valueKind = ValueKind::OneOf, .choices = kSortFields, .section = kWhatToShow,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the sort field (default long)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.SortField = static_cast<SortBy>(v.choice); return {}; }},
    {.flag = "--descending", .section = kWhatToShow, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "sort in descending order"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.SortOrder = SortDirection::Descending; return {}; }},
    {.flag = "--dirs-only", .section = kWhatToShow, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "one line per folder with its file count and byte total"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.DirOnly = true; return {}; }},
    {.flag = "--tree", .section = kWhatToShow, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "indent the folders by depth (with --dirs-only)"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.Tree = true; return {}; }},
    {.flag = "--header", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "TEXT"), .section = kWhatToShow,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "a page header line under the heading"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.pageHeaderText = v.text; },
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.PageHeader = true; return {}; }},

    {.flag = "--csv-no-totals", .section = kFileFormats, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "no header, folder headings, footers or totals"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.CSVNoTotals = true; return {}; }},
    {.flag = "--csv-full-path", .valueKind = ValueKind::OneOf, .choices = kFullPathPlacements, .section = kFileFormats,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the folder with each file: in a field of its own, or before the name"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome {
         // One option sets two fields: the switch itself and the placement, where "separate" is 0
         // and "combined" is 1.
         o.CSVFullPath = true;
         o.CSVFullPathOption = static_cast<CsvFullPath>(v.choice);
         return {};
     }},
    {.flag = "--html-no-borders", .section = kFileFormats, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "HTML without table borders"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.TableBorders = false; return {}; }},
    {.flag = "--html-no-shade", .section = kFileFormats, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "HTML without shaded alternate lines"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.TableShade = false; return {}; }},

    {.flag = "--paper", .valueKind = ValueKind::OneOf, .choices = kPapers, .section = kPrintedPages,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the sheet of the PDF (default: the system's paper)"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.paper = static_cast<PaperSize>(v.choice); }},
    {.flag = "--font", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "NAME"), .section = kPrintedPages,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the font (default Arial)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.FontName = v.text; return {}; }},
    {.flag = "--font-size", .valueKind = ValueKind::OneOf, .choices = kFontSizes, .section = kPrintedPages,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the font size in points (default 10)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.FontSizeIndex = v.choice; return {}; }},
    {.flag = "--page-columns", .valueKind = ValueKind::OneOf, .choices = kPageColumns, .section = kPrintedPages,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "columns on each page (default 1)"),
     .toOptions = [](ListingOptions& o, const GivenValue& v) -> Outcome { o.Columns = static_cast<PageColumns>(v.choice); return {}; }},
    {.flag = "--landscape", .section = kPrintedPages, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "landscape pages"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.Orientation = PageOrientation::Landscape; return {}; }},
    {.flag = "--shade", .section = kPrintedPages, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "shade alternate lines"),
     .toOptions = [](ListingOptions& o, const GivenValue&) -> Outcome { o.PrintShade = true; return {}; }},

    {.flag = "--add-to-library", .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "file each CATALOGUE (or FOLDER, listed now) as a\n"
             "volume; it replaces one of the same host, folder\nand label"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.addToLibrary = true; }},
    {.flag = "--label", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "TEXT"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the volume's label (default: its folder's name)"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.volumeLabel = v.text; }},
    {.flag = "--find", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "MASKS"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "every volume's entries whose names match;\n"
             "-o FILE or --pdf FILE as a listing; exit 0 found, 1 none"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.findMasks = v.text; }},
    {.flag = "--size", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "MIN..MAX"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "with --find: N, MIN.., ..MAX or MIN..MAX bytes\n(K, M, G, T: 1024s)"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.findSize = v.text; }},
    {.flag = "--newer", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "DATE"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "with --find: modified on DATE (YYYY-MM-DD) or later"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.findNewer = v.text; }},
    {.flag = "--older", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "DATE"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "with --find: modified before DATE"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.findOlder = v.text; }},
    {.flag = "--sha256", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "HEX"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "with --find: files of this content hash"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.findSha256 = v.text; }},
    {.flag = "--duplicates", .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "files kept more than once (same SHA-256, else\nsame name and size); -o FILE.csv, .html or\n--pdf FILE as a listing"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.findDuplicates = true; }},
    {.flag = "--volumes", .section = kLibrary, .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the volumes the library holds"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.listVolumes = true; }},
    {.flag = "--remove-from-library", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "VOLUME"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "take a volume (number or label) out of the library"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.removeVolume = v.text; }},
    {.flag = "--library", .valueKind = ValueKind::Text, .valueName = QT_TRANSLATE_NOOP("lw::CommandLine", "FILE|URL"), .section = kLibrary,
     .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the library: an SQLite file (default under\n"
             "~/.local/share/listwright) or\npostgresql://[USER@]HOST[:PORT]/DATABASE"),
     .toRequest = [](CommandLineRequest& r, const GivenValue& v) { r.library = v.text; }},

    {.flag = "--help", .alias = "-h", .help = QT_TRANSLATE_NOOP("lw::CommandLine", "this text"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.showHelp = true; }},
    {.flag = "--version", .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the program's version"),
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.showVersion = true; }},
    // Lets an installation be checked without a display: prints the manual Help > Contents opens.
    {.flag = "--manual-path", .help = QT_TRANSLATE_NOOP("lw::CommandLine", "the manual's file, as Help > Contents finds it"), .listed = false,
     .toRequest = [](CommandLineRequest& r, const GivenValue&) { r.showManualPath = true; }},
};

// Finds a row by its full flag or its alias, or returns null. There is no matching of shortened
// flags, and a "=value" part must be cut off by the caller first.
const CommandLineOption* findOption(std::string_view argument)
{
    for (const CommandLineOption& option : kOptions) {
        // Most rows have an empty alias, so the check for one keeps an empty argument from
        // matching the first of them.
        if (argument == option.flag || (!option.alias.empty() && argument == option.alias))
            return &option;
    }
    return nullptr;
}

// The option a short letter stands for ("o" for "-o"), or null.
const CommandLineOption* findShortOption(char letter)
{
    for (const CommandLineOption& option : kOptions) {
        // The size is tested first because an empty alias has no second character to read. For
        // "-o" that character is the "o".
        if (option.alias.size() == 2 && option.alias[1] == letter)
            return &option;
    }
    return nullptr;
}

} // namespace

// The span looks into the static table, so it and pointers to its rows stay valid while the
// program runs. Rows with listed set to false are included, and a caller that prints them must
// check that itself.
std::span<const CommandLineOption> commandLineOptions()
{
    return kOptions;
}

// Gives the flags as they are typed, for example "-o, --output FILE" or "--format
// txt|csv|html|json". usageText calls it with a copy of the row whose placeholder is translated.
std::string usageFlags(const CommandLineOption& option)
{
    std::string text;
    if (!option.alias.empty()) {
        text += option.alias;
        text += ", ";
    }
    text += option.flag;
    // An option without a value gets no blank after its flag. Its valueName is empty, so the last
    // append below adds nothing.
    if (option.valueKind != ValueKind::None)
        text += ' ';
    if (option.valueKind == ValueKind::OneOf)
        text += joined(option.choices, "|");
    else
        text += option.valueName;
    return text;
}

// The help in English. For a ListOf option the names come first: --details has no help of its own
// and gives "any of version,mp3,image,doc". usageText builds the same phrase itself, since there
// it has to be translated.
std::string usageHelp(const CommandLineOption& option)
{
    std::string help(option.help);
    if (option.valueKind == ValueKind::ListOf)
        help = "any of " + joined(option.choices, ",") + (help.empty() ? "" : " " + help);
    return help;
}

// An argument that the reader would take for an option, not for a value or a folder.
bool looksLikeOption(const std::string& argument)
{
    // A lone "-" is not an option: it stands for standard input or output as a file name, so it
    // has to pass as a value.
    return argument.size() > 1 && argument[0] == '-';
}

// Tells whether an argument names an option in the table, without checking its value.
// "--format=csv" is looked up as "--format", and without a "=" the whole argument is used. Of
// bundled short options the first letter alone decides, so "-qz" counts as one although
// parseCommandLine refuses the "z". Neither "-" nor "--" counts.
bool isCommandLineOption(std::string_view argument)
{
    if (argument.starts_with("--"))
        return findOption(argument.substr(0, argument.find('='))) != nullptr;
    return argument.size() > 1 && argument[0] == '-' && findShortOption(argument[1]) != nullptr;
}

namespace {

// Applies one option, as the arguments are read, with its value when it takes one.
std::optional<UsageError> takeOption(const CommandLineOption& option, const std::string& flag, GivenValue value,
                                     CommandLineRequest& request, std::vector<const CommandLineOption*>& filesGiven)
{
    if (option.valueKind == ValueKind::File) {
        // The run writes one file: an empty name or a second one leaves unclear which.
        if (value.text.empty())
            return UsageError {withArguments(translate("lw::CommandLine", "%1 needs a file name"), {flag})};
        // Rows are compared by address, so the short and the long form count as the same option:
        // "-o a --output b" is refused, while "-o a --pdf b" is not. Other options may be
        // repeated.
        if (std::find(filesGiven.begin(), filesGiven.end(), &option) != filesGiven.end())
            return UsageError {withArguments(translate("lw::CommandLine", "%1 can be given only once"), {flag})};
        filesGiven.push_back(&option);
    }
    if (option.toRequest) {
        // A choice that goes into the request is resolved now, so a wrong --format or --paper is
        // already refused during parsing.
        if (option.valueKind == ValueKind::OneOf) {
            const auto choice = choiceOf(option, value.text);
            if (const auto* error = std::get_if<UsageError>(&choice))
                return *error;
            value.choice = std::get<int>(choice);
        }
        option.toRequest(request, value);
    }
    // Only the text is queued, not an index or a converted date, because reading a date needs the
    // locale's format, which is not known here. A wrong --sort or --from therefore passes the
    // parsing and is reported by applyOptionChanges.
    if (option.toOptions)
        request.optionChanges.emplace_back(&option, value.text);
    return std::nullopt;
}

} // namespace

// Reads the arguments from left to right and returns the first error it meets, dropping what was
// gathered until then. The program's own name must not be among the arguments: the first one that
// is no option is taken as the folder.
std::variant<CommandLineRequest, UsageError> parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineRequest request;
    bool optionsEnded = false;
    std::vector<const CommandLineOption*> filesGiven;
    // The value of an option that takes one from the next argument; refused where it would
    // itself read as an option (a value that begins with "-" is given as --flag=VALUE).
    const auto nextValue = [&arguments](std::size_t& i, const std::string& flag, const CommandLineOption& option)
        -> std::variant<std::string, UsageError> {
        // The index is taken by reference and moves on when a value is used up. Without that the
        // main loop would read the same argument again as a folder.
        if (i + 1 >= arguments.size())
            return UsageError {withArguments(translate("lw::CommandLine", "%1 needs a value"), {flag})};
        // The message names the flag as it was typed but advises the long form: after "-o" it
        // suggests "--output=VALUE", because "=" is handled for long flags only.
        if (looksLikeOption(arguments[i + 1]))
            return UsageError {withArguments(translate("lw::CommandLine", "%1 needs a value, not the option %2 (a value that begins with \"-\" is written %3=VALUE)"),
                                         {flag, arguments[i + 1], std::string(option.flag)})};
        return arguments[++i];
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !looksLikeOption(argument)) {
            // The first plain argument becomes the folder and later ones are collected, to be
            // judged at the end, since --add-to-library may still follow. An empty argument leaves
            // the folder empty, so the next one takes its place.
            if (!request.folder.empty())
                request.moreArguments.push_back(argument);
            else
                request.folder = argument;
            continue;
        }
        // "--" ends the options, so that a folder whose name begins with "-" can be given.
        if (argument == "--") {
            // From here on everything is a plain argument, even "--output" or a second "--".
            optionsEnded = true;
            continue;
        }
        if (!argument.starts_with("--")) {
            // Short options as getopt reads them: letters bundled ("-qh"), and the one that takes
            // a value last, with its value joined ("-oFILE", "-qoFILE") or in the next argument.
            for (std::size_t letter = 1; letter < argument.size(); ++letter) {
                // Rebuilt from the single letter, so that a message about "-qz" can name "-z" as
                // the unknown part.
                const std::string flag = std::string("-") + argument[letter];
                const CommandLineOption* option = findShortOption(argument[letter]);
                if (!option)
                    return UsageError {argument.size() > 2 ? withArguments(translate("lw::CommandLine", "unknown option %1 in %2"), {flag, argument})
                                                            : withArguments(translate("lw::CommandLine", "unknown option %1"), {flag})};
                GivenValue value;
                if (option->valueKind != ValueKind::None) {
                    // In "-qoFILE" the "q" at position 1 takes no value and is applied at once.
                    // The "o" at position 2 takes one, so the text from position 3, "FILE", is its
                    // value, whatever letters it contains.
                    if (letter + 1 < argument.size()) {
                        value.text = argument.substr(letter + 1);
                    } else {
                        // Here the value is in the next argument and i moves on to it. The loop
                        // over the letters is not disturbed, because argument still refers to the
                        // bundle it was bound to.
                        auto next = nextValue(i, flag, *option);
                        if (const auto* error = std::get_if<UsageError>(&next))
                            return *error;
                        value.text = std::get<std::string>(next);
                    }
                    // Ends the loop over the letters, since the rest of the argument was the
                    // value. The option itself is still applied below.
                    letter = argument.size();
                }
                if (auto error = takeOption(*option, flag, value, request, filesGiven))
                    return *error;
            }
            continue;
        }
        // "--flag=value" gives a value that begins with "-", which on its own would read as an option.
        const auto equals = argument.find('=');
        // The cut is at the first "=", so in "--include=a=b" the value is "a=b". Without one,
        // equals is npos and the flag is the whole argument.
        const std::string flag = argument.substr(0, equals);
        const CommandLineOption* option = findOption(flag);
        if (!option)
            return UsageError {withArguments(translate("lw::CommandLine", "unknown option %1"), {flag})};
        GivenValue value;
        if (option->valueKind == ValueKind::None) {
            // Tested by the sign and not by the text after it, so "--quiet=" is refused too.
            if (equals != std::string::npos)
                return UsageError {withArguments(translate("lw::CommandLine", "%1 takes no value"), {flag})};
        } else if (equals != std::string::npos) {
            // This value may begin with "-" and may be empty: "--header=" gives an empty text.
            // Options that take a file refuse an empty one in takeOption.
            value.text = argument.substr(equals + 1);
        } else {
            auto next = nextValue(i, flag, *option);
            if (const auto* error = std::get_if<UsageError>(&next))
                return *error;
            value.text = std::get<std::string>(next);
        }
        if (auto error = takeOption(*option, flag, value, request, filesGiven))
            return *error;
    }
    // Only catalogues to file come in numbers.
    if (!request.moreArguments.empty() && !request.addToLibrary)
        return UsageError {withArguments(translate("lw::CommandLine", "only one folder can be listed; \"%1\" is one too many"), {request.moreArguments.front()})};
    // The request may still hold queued values that nobody has checked, so applyOptionChanges has
    // to succeed before the options are used.
    return request;
}

// Applies the queued changes in the order they were given, so of two --sort options the last one
// wins. The caller chooses what the options hold at the start, and what no change touches stays as
// it was. On an error the options keep the changes made so far and should not be used.
std::optional<UsageError> applyOptionChanges(const CommandLineRequest& request, ListingOptions& options, const std::string& dateFormat)
{
    for (const auto& [option, text] : request.optionChanges) {
        GivenValue value {text};
        // Only these two kinds need work before the row's function can use them. Text and ListOf
        // values are passed on as typed and checked, if at all, by that function.
        if (option->valueKind == ValueKind::OneOf) {
            const auto choice = choiceOf(*option, text);
            if (const auto* error = std::get_if<UsageError>(&choice))
                return *error;
            value.choice = std::get<int>(choice);
        } else if (option->valueKind == ValueKind::Date) {
            // The date is turned into the locale's form here, so the --from and --to rows can
            // store it directly. On failure the message quotes the text as it was typed.
            const auto box = dateBoxFor(text, dateFormat);
            if (!box)
                return UsageError {withArguments(translate("lw::CommandLine", "%1 takes a date as YYYY-MM-DD, not \"%2\""), {std::string(option->flag), text})};
            value.text = *box;
        }
        // toOptions can be called without a test, because takeOption queues a row only when it has
        // one.
        if (auto error = option->toOptions(options, value))
            return error;
    }
    return std::nullopt;
}

// An explicit --format wins over the file's name. Without one the extension decides, and a name
// without an extension, "-" or no output file at all gives text.
ExportFormat exportFormatFor(const CommandLineRequest& request)
{
    if (request.format)
        return *request.format;
    const std::string& file = request.outputFile;
    const auto dot = file.rfind('.');
    const auto slash = file.rfind('/');
    // A dot before the last slash belongs to a folder: in "out.d/list" the dot is at 3 and the
    // slash at 5, so the file has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ExportFormat::Text;
    std::string extension = file.substr(dot);
    // The case is levelled, so "LIST.CSV" is comma-delimited too. The parameter is an unsigned
    // char because tolower is undefined for negative values, which a plain char can hold for bytes
    // outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".csv")
        return ExportFormat::CommaDelimited;
    if (extension == ".htm" || extension == ".html")
        return ExportFormat::Html;
    // ".jsonl" is accepted as well, although the help for --format names just ".json".
    if (extension == ".json" || extension == ".jsonl")
        return ExportFormat::Json;
    return ExportFormat::Text;
}

// The lines of `text` within `width` columns, broken at blanks (a word longer than the width
// stands on a line of its own).
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t start = 0; start < text.size();) {
        // For the last word find returns npos, and the smaller of the two is then the end of the
        // text.
        const auto blank = std::min(text.find(' ', start), text.size());
        // An empty text never gets here and gives no lines. Two blanks in a row give an empty
        // word, which leaves both blanks standing inside a line.
        const std::string_view word = text.substr(start, blank - start);
        // Counted in columns: a German or Japanese help has characters of several bytes.
        if (!line.empty() && screenColumns(line) + 1 + screenColumns(word) > width) {
            // The sum tested counts the blank between line and word: with a width of 10, "aaa bbb"
            // has 7 columns and "cccc" would make 7 + 1 + 4 = 12, so it starts a new line. The
            // test for an empty line keeps a too long word from pushing out a blank line before
            // it.
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
        // Steps over the blank. After the last word this is one past the size, which ends the
        // loop.
        start = blank + 1;
    }
    // The last line is still being gathered when the text ends, and would be lost without this.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Builds the whole help: the forms of the call, the listed options by section, and the exit
// status. The texts go through translate at each call, so the language has to be set up before
// this runs.
std::string usageText()
{
    // Within 80 columns, the width a terminal has unless told otherwise.
    constexpr std::size_t kWidth = 80;
    // The help begins after 29 columns, which leaves 80 - 29 = 51 for its text.
    constexpr std::size_t kHelpColumn = 29;
    std::string text = translate("lw::CommandLine", "Usage:\n"
                       "  listwright [FOLDER]                      the main window, FOLDER selected (a\n"
                       "                                           file or pattern selects its folder)\n"
                       "  listwright FOLDER -o FILE [options]      write the listing of FOLDER into FILE\n"
                       "  listwright FOLDER --pdf FILE [options]   the printed listing as a PDF file\n"
                       "  listwright --compare CATALOGUE [FOLDER]  check FOLDER against a catalogue\n"
                       "  listwright --add-to-library CATALOGUE... file catalogues in the library\n"
                       "  listwright --find MASKS                  search every volume of the library\n");
    // Null until the first listed option, so that this one starts a section as well. It points
    // into the static table and stays valid from row to row.
    const std::string_view* section = nullptr;
    for (const CommandLineOption& option : kOptions) {
        // An option that is not listed, such as --manual-path, is left out of the help but still
        // works when given.
        if (!option.listed)
            continue;
        if (!section || *section != option.section) {
            section = &option.section;
            text += "\n";
            // The last rows, --help and --version, have no section: they are set off by the blank
            // line alone. The copy into a std::string supplies the terminating null that c_str
            // promises and a string_view does not.
            if (!option.section.empty())
                text += translate(kTextContext, std::string(option.section).c_str()) + ":\n";
        }
        // The placeholders are named in the reader's language, as the help that follows names them.
        CommandLineOption shown = option;
        // Translated into a copy of the row, so the table itself keeps the English placeholder
        // that commandLineOptions hands out.
        const std::string valueName = translate(kTextContext, std::string(option.valueName).c_str());
        shown.valueName = valueName;
        std::string line = "  " + usageFlags(shown);
        std::string help = option.help.empty() ? std::string() : translate(kTextContext, std::string(option.help).c_str());
        if (option.valueKind == ValueKind::ListOf)
            help = withArguments(translate("lw::CommandLine", "any of %1"), {joined(option.choices, ",")}) + (help.empty() ? "" : " " + help);
        // A flag column too wide for its help puts the help on a line of its own.
        if (help.empty() || screenColumns(line) + 1 > kHelpColumn) {
            // "  --format txt|csv|html|json" has 28 columns and 28 + 1 is not more than 29, so its
            // help follows on the same line. "  --remove-from-library VOLUME" has 30 and is
            // printed alone. Without help the flags are printed here too, as the loop below then
            // has no lines.
            text += line + "\n";
            line.clear();
        }
        // The help's own line breaks suit the manual page's width; here it is filled anew.
        std::string paragraph = help;
        // Each break becomes a blank, the one place where wrappedLines can divide the text.
        std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
        for (const std::string& part : wrappedLines(paragraph, kWidth - kHelpColumn)) {
            // Pads the flags up to the help column. After the first part the line is empty, so the
            // following ones are indented by the full 29. The test above ensures that the flags
            // are narrower than the column, so the count cannot fall below zero.
            line.append(kHelpColumn - screenColumns(line), ' ');
            text += line + part + "\n";
            line.clear();
        }
    }
    text += "\n";
    // The closing paragraph has no flag column beside it, so it fills the whole 80 columns.
    for (const std::string& part : wrappedLines(translate("lw::CommandLine", "Exit status: 0 done; 1 some folders or files unreadable, or differences "
                                                "found by --compare; 2 bad usage or an output not written; 130 cancelled "
                                                "with Ctrl-C (143 by SIGTERM, 129 by SIGHUP)."),
                                                kWidth))
        text += part + "\n";
    return text;
}

} // namespace lw
