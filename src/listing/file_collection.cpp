/*
 * Turns a found file into a record with its column texts and a sort key made through the run's
 * collation. makeRecord fills the columns first, then sortText picks from them the text for the
 * chosen sort field, and the collation appends that text's key to SortKey. The collector keeps a
 * reference to the run, which must outlive it.
 */
#include "listing/file_collection.h"

#include "platform/text_layout.h"

namespace lw {
namespace {

// Keeps the last two digits only, with a leading zero: 7 gives "07".
void appendTwoDigits(std::string& out, int value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// yyyymmddhhnn: the minute-precise key that orders dates whatever the display pattern.
std::string dateKeyFor(const LocalDateTime& t)
{
    // Fixed width makes text order equal time order for years 0 to 9999: 5 March 2024, 14:07 gives
    // "202403051407".
    std::string key;
    key.reserve(12);
    appendTwoDigits(key, t.year / 100);
    appendTwoDigits(key, t.year % 100);
    appendTwoDigits(key, t.month);
    appendTwoDigits(key, t.day);
    appendTwoDigits(key, t.hour);
    appendTwoDigits(key, t.minute);
    return key;
}

} // namespace

std::string makeExtKey(const std::string& longName)
{
    const auto lastDot = longName.rfind('.');
    const auto firstDot = longName.find('.');
    std::string key;
    appendPaddedRight(key, lastDot == std::string::npos ? std::string_view {} : std::string_view(longName).substr(lastDot), 4);
    key.append(longName, 0, firstDot == std::string::npos ? longName.size() : firstDot);
    return key;
}

// Letters close up instead of keeping fixed places: read-only with archive gives "RA" and two
// blanks. With four flags at most, the padding count cannot go below zero.
std::string makeAttrText(const FoundFile& file)
{
    std::string text;
    if (file.readOnly)
        text += 'R';
    if (file.hidden)
        text += 'H';
    if (file.system)
        text += 'S';
    if (file.archive)
        text += 'A';
    text.append(4 - text.size(), ' ');
    return text;
}

std::string makeSizeText(std::uint64_t size)
{
    std::string text;
    appendPaddedLeft(text, decimalText(size), 10);
    return text;
}

// The run must have a date kind selected, as it is read here unchecked. Sorting by type needs the
// lookup even when the type column is off.
FileCollector::FileCollector(const ListingRun& run, TypeNameLookup typeNames)
    : run_(run)
    , typeNames_(std::move(typeNames))
    , collation_(run.Locale.collationLocale, Collation::Case::Ignored)
    , dateTimePattern_(run.DateTimeFormat, run.Locale)
    , dateKind_(*run.Options.DateType)
    , needTypeName_(run.Options.FileType || run.Options.SortField == SortBy::FileType)
{
}

// Needs a selected sort field. Type and attributes are shared by many files, so the displayed name
// follows them to order files within a group.
std::string FileCollector::sortText(const FileRecord& record, const std::string& dateKey) const
{
    const std::string& name = run_.Options.LongName ? record.LongName : record.ShortName;
    switch (*run_.Options.SortField) {
    case SortBy::ShortName:
        return record.ShortName;
    case SortBy::Extension:
        return record.ExtKey;
    case SortBy::FileType: {
        std::string text;
        appendPaddedRight(text, record.TypeName, 40);
        return text + name;
    }
    case SortBy::Size:
        return record.SizeText;
    case SortBy::DateTime:
        return dateKey;
    case SortBy::Attributes:
        return record.AttrText + name;
    case SortBy::LongName:
        break;
    }
    return record.LongName;
}

FileRecord FileCollector::makeRecord(const FoundFile& file) const
{
    FileRecord record;
    record.LongName.assign(file.name);
    // No short names on this platform: the long name stands in, as when a file system keeps none.
    record.ShortName = record.LongName;
    record.ExtKey = makeExtKey(record.LongName);
    if (looksUpTypeNames())
        record.TypeName = typeNames_(file);
    record.Size = file.size;
    record.SizeText = makeSizeText(file.size);

    // Stays in place both when the file lacks the chosen time and when that time cannot be
    // converted, so all such files sort together.
    std::string dateKey = "N/A";
    const auto time = file.time(dateKind_);
    const auto local = time ? toLocalDosTime(*time) : std::nullopt;
    if (local) {
        dateTimePattern_.appendTo(record.DateText, *local);
        dateKey = dateKeyFor(*local);
    } else {
        record.DateText = "N/A";
    }
    record.AttrText = makeAttrText(file);
    // Must follow the column assignments, because sortText reads them from the record.
    collation_.appendSortKey(sortText(record, dateKey), record.SortKey);
    return record;
}

} // namespace lw
