#include "app/command_line_options.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "listing/run_setup.h"

namespace lw {

const char* const kUsageText = R"(Usage:
  listwright [FOLDER]                     the main window, FOLDER selected (a file or pattern
                                          selects its folder)
  listwright FOLDER -o FILE [options]     write the listing of FOLDER into FILE
  listwright FOLDER --pdf FILE [options]  lay out the printed listing of FOLDER into a PDF

Output:
  -o, --output FILE          the export file (replaced if it exists)
  --format txt|csv|html      the format; otherwise from FILE's extension
                             (.csv comma-delimited, .htm/.html HTML, anything else text)
  --use-settings             start from the settings the window saved, not the defaults
  --quiet                    no progress on stderr

Which files:
  --include MASKS            include masks separated by ";" (default "*.*")
  --exclude MASKS            exclude masks separated by ";" (a mask may have a folder part)
  --no-subdirs               list the folder alone
  --levels N|all             how many levels of subfolders (default all)
  --no-hidden                leave out hidden and system files and folders
  --exclude-empty            leave out folders without matching files
  --from DATE, --to DATE     only files dated in this range (YYYY-MM-DD)
  --date-kind modified|created|accessed

What to show:
  --columns LIST             any of short,long,type,size,date,attr (default long,size,date,attr)
  --details LIST             any of version,mp3,image,doc
  --sort short|long|ext|type|size|date|attr
  --descending
  --dirs-only                one line per folder with its file count and byte total
  --tree                     indent the folders by depth (with --dirs-only)
  --header TEXT              a page header line under the heading

Comma-delimited and HTML files:
  --csv-no-totals            no header, folder headings, footers or totals
  --csv-full-path separate|combined
  --html-no-borders, --html-no-shade

Printed pages (kept in the settings):
  --pdf FILE                 the PDF file, 600 dots per inch (replaced only when complete)
  --paper letter|a4|legal    the sheet of the PDF (default letter)
  --font NAME, --font-size 8..12, --page-columns 1|2|4, --landscape, --shade

  --help, --version

Exit status: 0 done, 1 error, 2 bad usage, 130 cancelled with Ctrl-C.
)";

namespace {

const std::set<std::string> kValueOptions = {
    "--include", "--exclude", "--levels", "--from", "--to", "--date-kind", "--columns", "--sort",
    "--csv-full-path", "--font", "--font-size", "--page-columns"};
const std::set<std::string> kFlagOptions = {
    "--no-subdirs", "--dirs-only", "--tree", "--exclude-empty", "--no-hidden", "--descending", "--csv-no-totals",
    "--html-no-borders", "--html-no-shade", "--landscape", "--shade"};

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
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

int indexOf(const std::vector<std::string>& names, const std::string& value)
{
    const auto it = std::find(names.begin(), names.end(), value);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::optional<int> parseNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// YYYY-MM-DD, turned into the date box text of the locale's order.
std::optional<std::string> dateOption(const std::string& text, const std::string& dateFormat)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = parseNumber(text.substr(0, 4));
    const auto month = parseNumber(text.substr(5, 2));
    const auto day = parseNumber(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    std::string box = dateBoxText(*year, *month, *day, dateFormat);
    if (!parseDateBox(box, dateFormat))
        return std::nullopt;
    return box;
}

// A comma list of names switches on exactly the flags it names.
std::optional<UsageError> setFlagsFromList(const std::string& list, const std::vector<std::string>& names,
                                           const std::vector<bool*>& flags, const std::string& what)
{
    for (bool* flag : flags)
        *flag = false;
    for (const auto& item : splitList(list)) {
        const int index = indexOf(names, item);
        if (index < 0) {
            std::string known;
            for (const auto& n : names)
                known += (known.empty() ? "" : ", ") + n;
            return UsageError {"unknown " + what + " \"" + item + "\" (" + known + ")"};
        }
        *flags[static_cast<std::size_t>(index)] = true;
    }
    return std::nullopt;
}

} // namespace

std::variant<CommandLineRequest, UsageError> parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            request.showHelp = true;
        } else if (arg == "--version") {
            request.showVersion = true;
        } else if (arg == "--quiet" || arg == "-q") {
            request.quiet = true;
        } else if (arg == "--use-settings") {
            request.useSettings = true;
        } else if (arg == "-o" || arg == "--output" || arg == "--pdf" || arg == "--paper" || arg == "--format" || arg == "--header" ||
                   arg == "--details" || kValueOptions.count(arg)) {
            const auto v = value();
            if (!v)
                return UsageError {arg + " needs a value"};
            if (arg == "-o" || arg == "--output") {
                request.outputFile = *v;
            } else if (arg == "--pdf") {
                request.pdfFile = *v;
            } else if (arg == "--paper") {
                const int index = indexOf({"letter", "a4", "legal"}, *v);
                if (index < 0)
                    return UsageError {"--paper takes letter, a4 or legal, not \"" + *v + "\""};
                request.paper = static_cast<PaperSize>(index);
            } else if (arg == "--format") {
                const int index = indexOf({"txt", "csv", "html"}, *v);
                if (index < 0)
                    return UsageError {"--format takes txt, csv or html, not \"" + *v + "\""};
                request.format = static_cast<ExportFormat>(index);
            } else if (arg == "--header") {
                request.pageHeaderText = *v;
                request.settings.emplace_back(arg, *v);
            } else if (arg == "--details") {
                request.settings.emplace_back(arg, *v);
            } else {
                request.settings.emplace_back(arg, *v);
            }
        } else if (kFlagOptions.count(arg)) {
            request.settings.emplace_back(arg, "");
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return UsageError {"unknown option " + arg};
        } else if (request.folder.empty()) {
            request.folder = arg;
        } else {
            return UsageError {"only one folder can be listed; \"" + arg + "\" is one too many"};
        }
    }
    return request;
}

std::optional<UsageError> applyOptionChanges(const CommandLineRequest& request, ListingOptions& o, const std::string& dateFormat)
{
    for (const auto& [name, value] : request.settings) {
        if (name == "--include") {
            o.IncludeFiles = value;
        } else if (name == "--exclude") {
            o.ExcludeFiles = value;
        } else if (name == "--no-subdirs") {
            o.IncludeSub = false;
        } else if (name == "--levels") {
            const auto levels = value == "all" ? std::optional<int>(0) : parseNumber(value);
            if (!levels || *levels < 0 || *levels > 10)
                return UsageError {"--levels takes a number from 1 to 10 or \"all\""};
            o.Levels = *levels;
        } else if (name == "--dirs-only") {
            o.DirOnly = true;
        } else if (name == "--tree") {
            o.Tree = true;
        } else if (name == "--exclude-empty") {
            o.ExcludeEmpty = true;
        } else if (name == "--no-hidden") {
            o.Hidden = false;
        } else if (name == "--from" || name == "--to") {
            const auto box = dateOption(value, dateFormat);
            if (!box)
                return UsageError {name + " takes a date as YYYY-MM-DD, not \"" + value + "\""};
            (name == "--from" ? o.FromDate : o.ToDate) = *box;
            o.DateRange = true;
        } else if (name == "--date-kind") {
            const int kind = indexOf({"modified", "created", "accessed"}, value);
            if (kind < 0)
                return UsageError {"--date-kind takes modified, created or accessed"};
            o.DateType = kind;
        } else if (name == "--columns") {
            if (auto error = setFlagsFromList(value, {"short", "long", "type", "size", "date", "attr"},
                                              {&o.ShortName, &o.LongName, &o.FileType, &o.FileSize, &o.FileDate, &o.FileAttr}, "column"))
                return error;
        } else if (name == "--details") {
            if (auto error = setFlagsFromList(value, {"version", "mp3", "image", "doc"}, {&o.VerInfo, &o.MP3Info, &o.ImageInfo, &o.MSOffice},
                                              "detail"))
                return error;
        } else if (name == "--sort") {
            const int field = indexOf({"short", "long", "ext", "type", "size", "date", "attr"}, value);
            if (field < 0)
                return UsageError {"--sort takes short, long, ext, type, size, date or attr"};
            o.SortField = field;
        } else if (name == "--descending") {
            o.SortOrder = 1;
        } else if (name == "--header") {
            o.PageHeader = true;
        } else if (name == "--csv-no-totals") {
            o.CSVNoTotals = true;
        } else if (name == "--csv-full-path") {
            const int option = indexOf({"separate", "combined"}, value);
            if (option < 0)
                return UsageError {"--csv-full-path takes separate or combined"};
            o.CSVFullPath = true;
            o.CSVFullPathOption = option;
        } else if (name == "--html-no-borders") {
            o.TableBorders = false;
        } else if (name == "--html-no-shade") {
            o.TableShade = false;
        } else if (name == "--font") {
            o.FontName = value;
        } else if (name == "--font-size") {
            const int index = indexOf({"8", "9", "10", "11", "12"}, value);
            if (index < 0)
                return UsageError {"--font-size takes 8, 9, 10, 11 or 12"};
            o.FontSize = index;
        } else if (name == "--page-columns") {
            const int index = indexOf({"1", "2", "4"}, value);
            if (index < 0)
                return UsageError {"--page-columns takes 1, 2 or 4"};
            o.Columns = index;
        } else if (name == "--landscape") {
            o.Orientation = 1;
        } else if (name == "--shade") {
            o.PrintShade = true;
        }
    }
    return std::nullopt;
}

ExportFormat exportFormatFor(const CommandLineRequest& request)
{
    if (request.format)
        return *request.format;
    const std::string& file = request.outputFile;
    const auto dot = file.rfind('.');
    const auto slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ExportFormat::Text;
    std::string extension = file.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".csv")
        return ExportFormat::CommaDelimited;
    if (extension == ".htm" || extension == ".html")
        return ExportFormat::Html;
    return ExportFormat::Text;
}

} // namespace lw
