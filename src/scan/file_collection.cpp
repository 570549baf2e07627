#include "scan/file_collection.h"

#include <algorithm>

#include "platform/text_layout.h"

namespace lw {
namespace {

void appendTwoDigits(std::string& out, int value)
{
    // The second remainder keeps the tens to one digit, so 123 would give "23".
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// yyyymmddhhnn: the minute-precise key that orders dates whatever the display pattern.
std::string dateKeyFor(const LocalDateTime& t)
{
    std::string key;
    key.reserve(12);
    // The year goes in as two pairs, 2024 as "20" and "24", which keeps the key at 12 characters
    // and its text order the order of time.
    appendTwoDigits(key, t.year / 100);
    appendTwoDigits(key, t.year % 100);
    appendTwoDigits(key, t.month);
    appendTwoDigits(key, t.day);
    appendTwoDigits(key, t.hour);
    appendTwoDigits(key, t.minute);
    return key;
}

} // namespace

// The extension runs from the last dot, the name only up to the first: "a.tar.gz" gives ".gz"
// padded to 4, then "a". A name without a dot gives 4 characters of padding and the whole name.
void appendExtKey(std::string& out, std::string_view longName)
{
    const auto lastDot = longName.rfind('.');
    const auto firstDot = longName.find('.');
    appendPaddedRight(out, lastDot == std::string_view::npos ? std::string_view {} : longName.substr(lastDot), 4);
    out.append(longName.substr(0, firstDot));
}

std::string makeExtKey(const std::string& longName)
{
    std::string key;
    appendExtKey(key, longName);
    return key;
}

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
    // At most four letters were added, so the subtraction cannot wrap. Letters close up rather
    // than keep fixed places: hidden and archive give "HA" and two spaces.
    text.append(4 - text.size(), ' ');
    return text;
}

std::string makeSizeText(std::uint64_t size)
{
    std::string text;
    appendPaddedLeft(text, decimalText(size), 10);
    return text;
}

FileFacts factsOf(const FoundFile& file)
{
    FileFacts facts;
    facts.mode = file.mode;
    facts.modified = {file.modified, file.modifiedNanoseconds};
    facts.accessed = {file.accessed, file.accessedNanoseconds};
    if (file.created)
        facts.created = FileTime {*file.created, file.createdNanoseconds};
    facts.readOnly = file.readOnly;
    facts.hidden = file.hidden;
    facts.system = file.system;
    facts.archive = file.archive;
    facts.uid = file.uid;
    facts.gid = file.gid;
    facts.links = file.links;
    facts.deviceMajor = file.deviceMajor;
    facts.deviceMinor = file.deviceMinor;
    facts.linkTarget.assign(file.linkTarget);
    facts.targetMode = file.targetMode;
    return facts;
}

FolderFacts folderFactsOf(const struct stat& info)
{
    FolderFacts facts;
    facts.known = true;
    facts.mode = info.st_mode;
    facts.uid = info.st_uid;
    facts.gid = info.st_gid;
    facts.modified = {info.st_mtim.tv_sec, static_cast<std::uint32_t>(info.st_mtim.tv_nsec)};
    return facts;
}

FileCollector::FileCollector(const ListingRun& run, TypeNameLookup typeNames, RecordNeeds needs)
    : run_(run)
    , typeNames_(std::move(typeNames))
    , needs_(needs)
    , collation_(run.Locale.collationLocale, Collation::Case::Ignored)
    , dateTimePattern_(run.DateTimeFormat, run.Locale)
    , dateKind_(*run.Options.DateType)
    , needTypeName_(run.Options.FileType || (needs.listingOrder && run.Options.SortField == SortBy::FileType))
{
}

// Reads the size and attributes from the entry, so keep must fill those in first.
std::string FileCollector::sortText(std::string_view name, std::string_view typeName, const KeptFile& kept,
                                    const std::optional<LocalDateTime>& local) const
{
    switch (*run_.Options.SortField) {
    case SortBy::ShortName:
    case SortBy::LongName:
        break;
    case SortBy::Extension:
        return makeExtKey(std::string(name));
    case SortBy::FileType: {
        std::string text;
        // Padding to 40 makes the names start at the same place, so files of one type are ordered
        // by name.
        appendPaddedRight(text, typeName, 40);
        return text.append(name);
    }
    case SortBy::Size:
        return makeSizeText(kept.size);
    case SortBy::DateTime:
        return local ? dateKeyFor(*local) : std::string("N/A");
    case SortBy::Attributes:
        return std::string(kept.attributes, 4).append(name);
    }
    // No short names on this platform: the long name stands in, as when a file system keeps none.
    return std::string(name);
}

// The reference is to the single remembered entry, which the next call with another time
// overwrites.
const FileCollector::ConvertedTime& FileCollector::converted(std::time_t seconds)
{
    // The flag is needed because the initial seconds could equal a real time.
    if (lastTime_.made && lastTime_.seconds == seconds)
        return lastTime_;
    lastTime_.made = true;
    lastTime_.seconds = seconds;
    lastTime_.local = toLocalDosTime(seconds);
    lastTime_.dateText.clear();
    if (lastTime_.local)
        dateTimePattern_.appendTo(lastTime_.dateText, *lastTime_.local);
    else
        lastTime_.dateText = "N/A";
    return lastTime_;
}

KeptFile FileCollector::keep(const FoundFile& file, std::string& texts, const std::optional<ContentHash>& hash)
{
    KeptFile kept;
    kept.textStart = static_cast<std::uint32_t>(texts.size());
    kept.nameLength = static_cast<std::uint32_t>(file.name.size());
    texts.append(file.name);
    if (looksUpTypeNames()) {
        const std::string typeName = typeNames_(file);
        kept.typeNameLength = static_cast<std::uint32_t>(typeName.size());
        texts.append(typeName);
    }
    kept.size = file.size;
    kept.time = file.time(dateKind_);
    const std::string attributes = makeAttrText(file);
    std::copy_n(attributes.begin(), 4, kept.attributes);
    if (needs_.listingOrder) {
        const bool datedKey = *run_.Options.SortField == SortBy::DateTime;
        const auto local = datedKey && kept.time ? converted(*kept.time).local : std::nullopt;
        const std::string text = sortText(file.name, kept.typeName(texts), kept, local);
        const std::size_t before = texts.size();
        collation_.appendSortKey(text, texts);
        kept.sortKeyLength = static_cast<std::uint32_t>(texts.size() - before);
    }
    if (hash) {
        kept.hashOutcome = hash->outcome;
        kept.hashLength = static_cast<std::uint8_t>(hash->hex.size());
        texts.append(hash->hex);
    }
    return kept;
}

void FileCollector::fillRecord(const KeptFile& kept, const std::string& texts, FileRecord& record)
{
    // The record is reused from file to file: its texts are rewritten in place.
    record.LongName.assign(kept.name(texts));
    record.TypeName.assign(kept.typeName(texts));
    record.Size = kept.size;
    record.SortKey.assign(kept.sortKey(texts));
    record.Sha256.assign(kept.hash(texts));
    record.HashNote = hashNote(kept.hashOutcome);
    if (!needs_.columnTexts)
        return;
    record.ShortName = record.LongName;
    record.ExtKey.clear();
    appendExtKey(record.ExtKey, record.LongName);
    record.SizeText.clear();
    appendPaddedLeft(record.SizeText, decimalText(kept.size), 10);
    if (kept.time)
        record.DateText = converted(*kept.time).dateText;
    else
        record.DateText = "N/A";
    record.AttrText.assign(kept.attributes, 4);
}

} // namespace lw
