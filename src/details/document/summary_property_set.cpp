#include "details/document/summary_property_set.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "details/binary_fields.h"
#include "details/document/code_page_text.h"

namespace lw {

namespace {

constexpr std::uint64_t kSetHeaderSize = 28;
constexpr std::uint64_t kSectionPointerSize = 20;
constexpr std::uint64_t kFormatIdSize = 16;

constexpr std::uint32_t kTypeShort = 2;
constexpr std::uint32_t kTypeLong = 3;
constexpr std::uint32_t kTypeText = 30;
constexpr std::uint32_t kTypeWideText = 31;
constexpr std::uint32_t kTypeFileTime = 64;

enum PropertyId : std::uint32_t {
    CodePage = 1,
    Title = 2,
    Subject,
    Author,
    Keywords,
    Comments,
    Template,
    LastAuthor,
    RevNumber,
    EditTime,
    LastPrinted,
    Created,
    LastSaved,
    PageCount,
    WordCount,
    CharCount,
};

constexpr std::uint16_t kDefaultCodePage = 1252;
constexpr std::uint16_t kUtf16CodePage = 1200;
// Office applications keep these texts to a few hundred characters; anything longer is
// a damaged or made-up file and is cut here rather than held in memory whole.
constexpr std::uint64_t kMaxTextBytes = 64 * 1024;

constexpr std::uint64_t kFileTimeTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

// A FILETIME (100 ns steps since 1601, UTC) as local time in DOS form.
DocDateTime localDosTime(std::uint64_t fileTime)
{
    const auto seconds = static_cast<std::int64_t>(fileTime / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970;
    return toLocalDosTime(static_cast<std::time_t>(seconds)).value_or(LocalDateTime {});
}

std::int32_t wholeSeconds(std::uint64_t duration)
{
    return static_cast<std::int32_t>(std::min<std::uint64_t>(duration / kFileTimeTicksPerSecond, INT32_MAX));
}

// A stream this large is no summary a program wrote; what lies beyond is not looked at.
constexpr std::uint64_t kMaxStreamBytes = 16 * 1024 * 1024;
constexpr std::size_t kLoadChunk = 64 * 1024;
// Entries between two questions whether the run was cancelled.
constexpr std::uint64_t kEntriesPerStopCheck = 4096;

// The stream's bytes, read once: a table may point any number of entries at the same
// value, and reading each from the compound file again would cost time in proportion to
// the entries times the value's length. A stream whose chain ends before its stated size
// holds fewer bytes than it claims; a read that needs the missing ones fails.
class PropertyReader {
public:
    explicit PropertyReader(const ByteSource& stream) : claimed_(stream.size())
    {
        const std::uint64_t wanted = std::min(claimed_, kMaxStreamBytes);
        while (bytes_.size() < wanted) {
            const std::size_t at = bytes_.size();
            const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(kLoadChunk, wanted - at));
            bytes_.resize(at + ask);
            const std::size_t got = stream.readAt(at, bytes_.data() + at, ask);
            bytes_.resize(at + got);
            if (got < ask)
                break;
        }
    }

    std::uint64_t size() const { return claimed_; }

    std::optional<std::uint16_t> u16(std::uint64_t offset) const
    {
        if (!holds(offset, 2))
            return std::nullopt;
        return readU16LE(bytes_.data() + offset);
    }

    std::optional<std::uint32_t> u32(std::uint64_t offset) const
    {
        if (!holds(offset, 4))
            return std::nullopt;
        return readU32LE(bytes_.data() + offset);
    }

    std::optional<std::uint64_t> u64(std::uint64_t offset) const
    {
        if (!holds(offset, 8))
            return std::nullopt;
        return readU64LE(bytes_.data() + offset);
    }

    // Where the bytes of a text of `count` bytes at `offset` lie: bytes claimed past the
    // stated end of the stream are left out, and a text is cut at kMaxTextBytes. Empty
    // when the bytes it keeps are not all there.
    std::optional<std::string_view> textSpan(std::uint64_t offset, std::uint64_t count) const
    {
        if (offset >= claimed_)
            count = 0;
        else
            count = std::min(count, claimed_ - offset);
        count = std::min(count, kMaxTextBytes);
        if (count == 0)
            return std::string_view {};
        if (!holds(offset, count))
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset), static_cast<std::size_t>(count));
    }

private:
    bool holds(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    std::uint64_t claimed_;
    std::vector<unsigned char> bytes_;
};

// The bytes of a text up to its first zero unit (`unitSize` 1 or 2 bytes).
std::string_view upToFirstZero(std::string_view bytes, unsigned unitSize)
{
    for (std::size_t i = 0; i + unitSize <= bytes.size(); i += unitSize) {
        if (bytes[i] == 0 && (unitSize == 1 || bytes[i + 1] == 0))
            return bytes.substr(0, i);
    }
    return bytes;
}

std::string* textField(DocumentSummary& info, std::uint32_t id)
{
    switch (id) {
    case Title: return &info.Title;
    case Subject: return &info.Subject;
    case Author: return &info.Author;
    case Keywords: return &info.Keywords;
    case Comments: return &info.Comments;
    case Template: return &info.Template;
    case LastAuthor: return &info.LastAuthor;
    case RevNumber: return &info.RevNumber;
    default: return nullptr;
    }
}

DocDateTime* dateField(DocumentSummary& info, std::uint32_t id)
{
    switch (id) {
    case LastPrinted: return &info.LastPrinted;
    case Created: return &info.Created;
    case LastSaved: return &info.LastSaved;
    default: return nullptr;
    }
}

std::int32_t* countField(DocumentSummary& info, std::uint32_t id)
{
    switch (id) {
    case PageCount: return &info.PageCount;
    case WordCount: return &info.WordCount;
    case CharCount: return &info.CharCount;
    default: return nullptr;
    }
}

// The texts depend on the code page, wherever its entry stands in the table, so it is
// looked for first. A missing or unreadable code page leaves the Windows default.
std::uint16_t findCodePage(const PropertyReader& reader, std::uint64_t section, std::uint32_t count)
{
    for (std::uint64_t i = 0; i < count; ++i) {
        auto id = reader.u32(section + 8 + 8 * i);
        auto offset = reader.u32(section + 12 + 8 * i);
        if (!id || !offset)
            break;
        if (*id != CodePage)
            continue;
        if (reader.u32(section + *offset) == kTypeShort) {
            if (auto value = reader.u16(section + *offset + 4))
                return *value;
        }
    }
    return kDefaultCodePage;
}

// The last value the table gives for each text and time, noted where it lies and turned
// into its field once the walk ends: a table that names one field thousands of times then
// costs one conversion, not one per entry. Counts cost nothing to store and are stored at once.
struct LatestValues {
    struct Text {
        std::string_view bytes;
        bool utf16 = false;
    };
    std::optional<Text> texts[RevNumber - Title + 1];
    std::optional<std::uint64_t> times[LastSaved - LastPrinted + 1];
    std::optional<std::uint64_t> editTime;

    void storeInto(DocumentSummary& info, std::uint16_t codePage) const
    {
        for (std::uint32_t id = Title; id <= RevNumber; ++id) {
            if (const auto& text = texts[id - Title]) {
                const std::string_view bytes = upToFirstZero(text->bytes, text->utf16 ? 2 : 1);
                *textField(info, id) = text->utf16 ? utf16LeToUtf8(bytes) : codePageToUtf8(bytes, codePage);
            }
        }
        for (std::uint32_t id = LastPrinted; id <= LastSaved; ++id) {
            if (const auto& time = times[id - LastPrinted])
                *dateField(info, id) = localDosTime(*time);
        }
        if (editTime)
            info.EditTime = wholeSeconds(*editTime);
    }
};

enum class EntryOutcome { Read, Broken };

// Notes one table entry's value in `latest` (or a count in `info`); Broken when the value
// cannot be read.
EntryOutcome readEntry(const PropertyReader& reader, std::uint32_t id, std::uint64_t at, std::uint16_t codePage,
                       LatestValues& latest, DocumentSummary& info)
{
    auto type = reader.u32(at);
    if (!type)
        return EntryOutcome::Broken;
    switch (*type) {
    case kTypeLong: {
        auto value = reader.u32(at + 4);
        if (!value)
            return EntryOutcome::Broken;
        if (std::int32_t* field = countField(info, id))
            *field = static_cast<std::int32_t>(*value);
        break;
    }
    case kTypeFileTime: {
        auto value = reader.u64(at + 4);
        if (!value)
            return EntryOutcome::Broken;
        if (id >= LastPrinted && id <= LastSaved)
            latest.times[id - LastPrinted] = *value;
        else if (id == EditTime)
            latest.editTime = *value;
        break;
    }
    case kTypeText:
    case kTypeWideText: {
        auto length = reader.u32(at + 4);
        if (!length)
            return EntryOutcome::Broken;
        if (id < Title || id > RevNumber)
            break;
        // An 8-bit text counts bytes in the set's code page (UTF-16 when that is 1200);
        // a wide text counts UTF-16 units.
        const bool wide = *type == kTypeWideText;
        const bool utf16 = wide || codePage == kUtf16CodePage;
        const std::uint64_t byteCount = wide ? 2ull * *length : *length;
        auto bytes = reader.textSpan(at + 8, byteCount);
        if (!bytes)
            return EntryOutcome::Broken;
        latest.texts[id - Title] = LatestValues::Text {*bytes, utf16};
        break;
    }
    default:
        // Other types (the code page itself, a thumbnail, …) are passed over.
        break;
    }
    return EntryOutcome::Read;
}

} // namespace

bool readSummaryPropertySet(const ByteSource& stream, DocumentSummary& info, const std::function<bool()>& stopRequested)
{
    const PropertyReader reader(stream);
    // The set header (byte order, version, system, class, section count) tells nothing
    // that is needed, and only the first section is read; its format identifier is taken
    // on trust, since the stream's name already says what it holds.
    if (reader.size() < kSetHeaderSize + kSectionPointerSize)
        return false;
    auto sectionOffset = reader.u32(kSetHeaderSize + kFormatIdSize);
    if (!sectionOffset)
        return false;
    const std::uint64_t section = *sectionOffset;
    auto count = reader.u32(section + 4);
    if (!reader.u32(section) || !count)
        return false;
    // A table that runs past the stream cannot be read to its end; saying so at once
    // spares walking a count that a damaged file may have set to billions.
    if (section + 8 + 8ull * *count > reader.size())
        return false;

    const std::uint16_t codePage = findCodePage(reader, section, *count);
    LatestValues latest;
    bool whole = true;
    for (std::uint64_t i = 0; i < *count && whole; ++i) {
        if ((i + 1) % kEntriesPerStopCheck == 0 && stopRequested && stopRequested())
            return false;
        // The table lies within the stated size, but a stream whose chain ends early
        // does not hold all of it.
        auto id = reader.u32(section + 8 + 8 * i);
        auto offset = reader.u32(section + 12 + 8 * i);
        whole = id && offset && readEntry(reader, *id, section + *offset, codePage, latest, info) == EntryOutcome::Read;
    }
    latest.storeInto(info, codePage);
    return whole;
}

} // namespace lw
