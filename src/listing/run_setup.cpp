/*
 * Turns the options as entered into what a run works with: search criteria, date limits, labels
 * and start paths. prepareListingRun comes first, because it fills the empty choices that
 * makeSearchCriteria dereferences and picks the date pattern by which the date boxes are read.
 * Dates pass through as yyyymmdd numbers, which are split again into a time range for the
 * headings.
 */
#include "listing/run_setup.h"

#include "platform/calendar.h"
#include "platform/display_formats.h"
#include "platform/text_layout.h"
#include "platform/volume_info.h"

namespace lw {

const char* sortLabel(SortBy field)
{
    static constexpr const char* kLabels[] = {"Short Name", "Long Name", "Extension", "File Type", "Size", "Date/Time", "Attributes"};
    // Indexed by the enumerator's number, so the labels must stand in the order of SortBy.
    return kLabels[static_cast<int>(field)];
}

std::vector<std::string> cutExcludeTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string token;
    bool quoted = false;
    for (char c : text) {
        // The quote only switches the state and is still added to the token below. The text
        // "a;b";c therefore gives "a;b" with its quotes, then c; an unclosed quote keeps all the
        // rest in one token.
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            tokens.push_back(std::move(token));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // token is gathered.
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    return tokens;
}

bool dateBoxIsBlank(const std::string& text)
{
    // A digit sorts after a blank, so one digit in the month or day place that comes first is
    // enough to make the box count as filled. An empty text sorts before the bare slashes and is
    // blank too.
    return !(trimTrailingBlanks(text) > std::string_view("  /  /"));
}

std::optional<int> parseDateBox(const std::string& text, const std::string& dateFormat)
{
    if (dateBoxIsBlank(text))
        return std::nullopt;
    // Read the digits of each part in the pattern's order: yyyy, mm, dd.
    int year = 0, month = 0, day = 0;
    std::size_t pos = 0;
    // Pattern and text advance together: with mm/dd/yyyy, "03/14/2024" gives month 3 at position
    // 0, day 14 at 3 and year 2024 at 6.
    for (std::size_t i = 0; i < dateFormat.size();) {
        int* target = nullptr;
        std::size_t width = 0;
        if (dateFormat.compare(i, 4, "yyyy") == 0) {
            target = &year;
            width = 4;
        } else if (dateFormat.compare(i, 2, "mm") == 0) {
            target = &month;
            width = 2;
        } else if (dateFormat.compare(i, 2, "dd") == 0) {
            target = &day;
            width = 2;
        }
        // Any other pattern character must stand in the text exactly as it does in the pattern.
        if (!target) {
            if (pos >= text.size() || text[pos] != dateFormat[i])
                return std::nullopt;
            ++pos;
            ++i;
            continue;
        }
        // The part may be padded or cut short by the end of the text: " 3" reads as 3, but a part
        // of blanks alone is rejected.
        std::string_view part = std::string_view(text).substr(pos, width);
        part = trimBlanks(part);
        if (part.empty())
            return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            *target = *target * 10 + (c - '0');
        }
        pos += width;
        i += width;
    }
    if (!isCalendarDate(year, month, day))
        return std::nullopt;
    // Year first makes the numbers sort as the dates do: March 14, 2024 becomes 20240314.
    return year * 10000 + month * 100 + day;
}

std::string dateBoxText(int year, int month, int day, const std::string& dateFormat)
{
    LocaleInfo slashes;
    // Replaces the locale's own separator, so the box text has the same slashes everywhere.
    slashes.dateSeparator = "/";
    return DateTimePattern(dateFormat, slashes).format({year, month, day, 0, 0, 0});
}

SearchCriteria makeSearchCriteria(const ListingOptions& options, const std::string& dateFormat)
{
    SearchCriteria criteria;
    criteria.includeMasks = parseIncludeMasks(options.IncludeFiles);
    if (!options.ExcludeFiles.empty()) {
        for (const auto& token : cutExcludeTokens(options.ExcludeFiles))
            criteria.excludeRules.emplace_back(token);
    }
    criteria.includeHiddenAndSystem = options.IncludeHidden;
    // Dereferenced without a test: the caller must have given every choice a selection.
    criteria.dateKind = *options.DateType;
    if (options.DateRange) {
        // Each limit is read by itself; a blank or invalid box leaves just that one empty.
        criteria.fromDay = parseDateBox(options.FromDate, dateFormat);
        criteria.toDay = parseDateBox(options.ToDate, dateFormat);
    }
    // Creation times are asked for only when that date is the chosen one and a column, the sort or
    // the range uses it.
    criteria.needCreatedTime = criteria.dateKind == DateKind::Created && (options.FileDate || options.SortField == SortBy::DateTime || options.DateRange);
    return criteria;
}

void prepareListingRun(ListingRun& run, const std::string& selectedFolder)
{
    ListingOptions& options = run.Options;
    // Trimmed before anything reads it: includesEverything compares with "*.*" exactly, so a stray
    // blank would change which folders get headings and are counted.
    options.IncludeFiles = std::string(trimBlanks(options.IncludeFiles));
    options.ExcludeFiles = std::string(trimBlanks(options.ExcludeFiles));

    // A run needs a choice where a stored value selected nothing: the defaults stand in.
    // Not for the full-path place: with neither place chosen, no path is written.
    const std::optional<CsvFullPath> fullPathPlace = options.CSVFullPathOption;
    selectDefaultsWhereNothingIsSelected(options);
    options.CSVFullPathOption = fullPathPlace;

    // With its name column hidden, a name sort falls back to the other name; with both
    // hidden, to the short name.
    if (options.SortField == SortBy::ShortName && !options.ShortName)
        options.SortField = SortBy::LongName;
    // Must follow the test above. With both names hidden, a short name sort moves to the long name
    // there and back to the short name here; in the reverse order it would end on the long name.
    if (options.SortField == SortBy::LongName && !options.LongName)
        options.SortField = SortBy::ShortName;
    run.SortLabel = sortLabel(*options.SortField);

    // The patterns must be set before the date range is read, since parseDateBox follows
    // run.DateFormat.
    const DisplayFormats formats = chooseDisplayFormats(run.Locale);
    run.DateTimeFormat = formats.dateTimeFormat;
    run.DateFormat = formats.dateFormat;

    run.FromFileDate.reset();
    run.ToFileDate.reset();
    if (options.DateRange) {
        const auto from = parseDateBox(options.FromDate, run.DateFormat);
        const auto to = parseDateBox(options.ToDate, run.DateFormat);
        // The headings get a range only when both ends are valid. 20240314 splits into 2024, 3 and
        // 14; the end runs to 23:59:59 so that its whole day is included.
        if (from && to) {
            run.FromFileDate = LocalDateTime {*from / 10000, *from / 100 % 100, *from % 100, 0, 0, 0};
            run.ToFileDate = LocalDateTime {*to / 10000, *to / 100 % 100, *to % 100, 23, 59, 59};
        }
    }

    run.StartTime = currentLocalTime();
    // The root already ends in its slash; adding another would give "//".
    run.StartFolder = selectedFolder == "/" ? selectedFolder : selectedFolder + "/";
    run.StartPattern = run.StartFolder + options.IncludeFiles;
    run.VolumeLabel = volumeLabelFor(run.StartFolder);

    run.Cancelled = false;
    run.DirsFound = run.DirCount = run.ShadeCount = 0;
    run.FolderFiles = run.FolderBytes = run.TotalFiles = run.TotalBytes = 0;
    run.PageNumber = 0;
}

} // namespace lw
