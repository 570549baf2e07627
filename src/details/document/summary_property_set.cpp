#include "details/document/summary_property_set.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <optional>
#include <string>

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

// Reads through the stream; every read must get all it asks for, except that a text may
// claim more bytes than the stream has left.
class PropertyReader {
public:
    explicit PropertyReader(const ByteSource& stream) : stream_(stream) {}

    std::optional<std::uint16_t> u16(std::uint64_t offset) const
    {
        unsigned char bytes[2];
        if (!readExactly(stream_, offset, bytes, sizeof bytes))
            return std::nullopt;
        return readU16LE(bytes);
    }

    std::optional<std::uint32_t> u32(std::uint64_t offset) const
    {
        unsigned char bytes[4];
        if (!readExactly(stream_, offset, bytes, sizeof bytes))
            return std::nullopt;
        return readU32LE(bytes);
    }

    std::optional<std::uint64_t> u64(std::uint64_t offset) const
    {
        unsigned char bytes[8];
        if (!readExactly(stream_, offset, bytes, sizeof bytes))
            return std::nullopt;
        return readU64LE(bytes);
    }

    // The bytes of a text of `count` bytes at `offset`, up to its first zero unit
    // (`unitSize` 1 or 2 bytes). Bytes past the end of the stream are left out.
    std::optional<std::string> text(std::uint64_t offset, std::uint64_t count, unsigned unitSize) const
    {
        const std::uint64_t size = stream_.size();
        if (offset >= size)
            count = 0;
        else
            count = std::min(count, size - offset);
        count = std::min(count, kMaxTextBytes);
        std::string bytes(static_cast<std::size_t>(count), '\0');
        if (!readExactly(stream_, offset, bytes.data(), bytes.size()))
            return std::nullopt;
        for (std::size_t i = 0; i + unitSize <= bytes.size(); i += unitSize) {
            if (bytes[i] == 0 && (unitSize == 1 || bytes[i + 1] == 0)) {
                bytes.resize(i);
                break;
            }
        }
        return bytes;
    }

private:
    const ByteSource& stream_;
};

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

} // namespace

bool readSummaryPropertySet(const ByteSource& stream, DocumentSummary& info)
{
    const PropertyReader reader(stream);
    // The set header (byte order, version, system, class, section count) tells nothing
    // that is needed, and only the first section is read; its format identifier is taken
    // on trust, since the stream's name already says what it holds.
    if (stream.size() < kSetHeaderSize + kSectionPointerSize)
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
    if (section + 8 + 8ull * *count > stream.size())
        return false;

    const std::uint16_t codePage = findCodePage(reader, section, *count);
    for (std::uint64_t i = 0; i < *count; ++i) {
        const std::uint32_t id = *reader.u32(section + 8 + 8 * i);
        const std::uint64_t at = section + *reader.u32(section + 12 + 8 * i);
        auto type = reader.u32(at);
        if (!type)
            return false;
        switch (*type) {
        case kTypeLong: {
            auto value = reader.u32(at + 4);
            if (!value)
                return false;
            if (std::int32_t* field = countField(info, id))
                *field = static_cast<std::int32_t>(*value);
            break;
        }
        case kTypeFileTime: {
            auto value = reader.u64(at + 4);
            if (!value)
                return false;
            if (DocDateTime* field = dateField(info, id))
                *field = localDosTime(*value);
            else if (id == EditTime)
                info.EditTime = wholeSeconds(*value);
            break;
        }
        case kTypeText:
        case kTypeWideText: {
            auto length = reader.u32(at + 4);
            if (!length)
                return false;
            std::string* field = textField(info, id);
            if (!field)
                break;
            // An 8-bit text counts bytes in the set's code page (UTF-16 when that is 1200);
            // a wide text counts UTF-16 units.
            const bool wide = *type == kTypeWideText;
            const bool utf16 = wide || codePage == kUtf16CodePage;
            const std::uint64_t byteCount = wide ? 2ull * *length : *length;
            auto bytes = reader.text(at + 8, byteCount, utf16 ? 2 : 1);
            if (!bytes)
                return false;
            *field = utf16 ? utf16LeToUtf8(*bytes) : codePageToUtf8(*bytes, codePage);
            break;
        }
        default:
            // Other types (the code page itself, a thumbnail, …) are passed over.
            break;
        }
    }
    return true;
}

} // namespace lw
