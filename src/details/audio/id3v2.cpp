#include "details/audio/id3v2.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "details/audio/id3_text.h"
#include "details/binary_fields.h"
#include "platform/regular_file.h"
#include "platform/text_layout.h"

namespace lw {

namespace {

constexpr std::size_t kHeaderSize = 10;
// Only the start of a frame is kept: enough for any text the listing shows, while a
// picture or other large frame is stepped over without being read.
constexpr std::size_t kKeptFrameBytes = 500;

enum class FrameKind { Text, Comment, Link };

struct FrameRow {
    const char* name;   // versions 3 and 4
    const char* nameV2; // version 2
    FrameKind kind;
    std::string Id3v2Tag::*field;
};

// The frames the reader keeps, each with the field its text goes to.
const std::array<FrameRow, 17> kFrameTable{{
    {"TIT2", "TT2", FrameKind::Text, &Id3v2Tag::Title},
    {"TPE1", "TP1", FrameKind::Text, &Id3v2Tag::Artist},
    {"TALB", "TAL", FrameKind::Text, &Id3v2Tag::Album},
    {"TRCK", "TRK", FrameKind::Text, &Id3v2Tag::TrackString},
    {"TYER", "TYE", FrameKind::Text, &Id3v2Tag::Year},
    {"TCON", "TCO", FrameKind::Text, &Id3v2Tag::Genre},
    {"COMM", "COM", FrameKind::Comment, &Id3v2Tag::Comment},
    {"TCOM", "TCM", FrameKind::Text, &Id3v2Tag::Composer},
    {"TENC", "TEN", FrameKind::Text, &Id3v2Tag::Encoder},
    {"TCOP", "TCR", FrameKind::Text, &Id3v2Tag::Copyright},
    {"TLAN", "TLA", FrameKind::Text, &Id3v2Tag::Language},
    {"WXXX", "WXX", FrameKind::Link, &Id3v2Tag::Link},
    {"TDRC", "TOR", FrameKind::Text, &Id3v2Tag::RecordingTime},
    {"TOPE", "TOA", FrameKind::Text, &Id3v2Tag::OriginalArtist},
    {"TIT1", "TT1", FrameKind::Text, &Id3v2Tag::ContentGroup},
    {"TOAL", "TOT", FrameKind::Text, &Id3v2Tag::OriginalAlbum},
    {"TSIZ", "TSI", FrameKind::Text, &Id3v2Tag::SizeText},
}};

using FrameContents = std::array<std::vector<std::uint8_t>, kFrameTable.size()>;

// Sizes stored with seven significant bits per byte. The top bits are not masked off: a
// byte with its top bit set is damage, and the larger size it gives fails the fit tests.
std::uint64_t sevenBitSize(const std::uint8_t* b)
{
    return (std::uint64_t{b[0]} << 21) + (std::uint64_t{b[1]} << 14) + (std::uint64_t{b[2]} << 7) + b[3];
}

bool startsWithId3(const std::uint8_t* header)
{
    return std::memcmp(header, "ID3", 3) == 0;
}

std::uint64_t storedTagSize(const std::uint8_t* header)
{
    constexpr std::uint8_t kFooterPresent = 0x10;
    std::uint64_t size = sevenBitSize(header + 6) + kHeaderSize;
    if (header[5] & kFooterPresent)
        size += kHeaderSize;
    return size;
}

void matchFrame(std::uint8_t version, std::string_view id, std::span<const std::uint8_t> content, FrameContents& frames)
{
    for (std::size_t row = 0; row < kFrameTable.size(); ++row) {
        if (id != (version <= 2 ? kFrameTable[row].nameV2 : kFrameTable[row].name))
            continue;
        constexpr std::uint8_t kLastKnownEncoding = 3;
        if (content.empty() || content[0] <= kLastKnownEncoding)
            frames[row].assign(content.begin(), content.end()); // a repeated frame replaces the earlier one
        return;
    }
}

// Frame headers: in version 2 a 3-letter identifier and a 24-bit size (6 bytes); in versions
// 3 and 4 a 4-letter identifier, a 32-bit size (seven bits a byte in version 4) and two flag
// bytes (10 bytes). Neither an extended header nor unsynchronisation is undone: the first
// byte of either is not a frame identifier's letter, and the loop stops there.
void readFrames(const ByteSource& source, std::uint8_t version, std::uint64_t tagSize, FrameContents& frames)
{
    const bool version2 = version == 2;
    const std::size_t headerSize = version2 ? 6 : 10;
    const std::size_t idLength = version2 ? 3 : 4;
    const std::uint64_t end = std::min(tagSize, source.size());
    std::uint64_t position = kHeaderSize;
    std::uint8_t content[kKeptFrameBytes];
    while (position < end) {
        std::uint8_t header[10];
        if (source.readAt(position, header, headerSize) != headerSize)
            break;
        if (header[0] < 'A' || header[0] > 'Z')
            break; // padding, or damage
        const std::uint64_t frameSize = version2 ? readU24BE(header + 3)
            : version == 3                       ? readU32BE(header + 4)
                                                 : sevenBitSize(header + 4);
        const std::uint64_t dataStart = position + headerSize;
        const std::size_t kept = source.readAt(dataStart, content, std::min<std::uint64_t>(frameSize, sizeof content));
        constexpr std::uint8_t kCompressed = 0x80; // second flags byte, version 3
        if (version2 || !(header[9] & kCompressed))
            matchFrame(version, std::string_view(reinterpret_cast<const char*>(header), idLength), {content, kept}, frames);
        position = dataStart + frameSize; // never wraps: frameSize is below 2^32
    }
}

// Comment: encoding, 3-letter language, short description, then the text.
std::string commentText(std::span<const std::uint8_t> content)
{
    if (content.size() < 4)
        return {};
    const auto description = decodeId3String(content[0], content.subspan(4));
    return std::string(trimControlsAndBlanks(decodeId3String(content[0], content.subspan(4 + description.consumed)).text));
}

// User link: encoding, description, then the address, always in Latin-1.
std::string linkText(std::span<const std::uint8_t> content)
{
    if (content.empty())
        return {};
    const auto description = decodeId3String(content[0], content.subspan(1));
    return std::string(trimControlsAndBlanks(decodeId3String(0, content.subspan(1 + description.consumed)).text));
}

int leadingNumber(const std::string& text)
{
    int value = 0;
    for (std::size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

std::uint64_t leadingId3v2TagSize(const ByteSource& source)
{
    std::uint8_t header[kHeaderSize];
    if (source.readAt(0, header, sizeof header) != sizeof header || !startsWithId3(header))
        return 0;
    const std::uint64_t size = storedTagSize(header);
    return size <= source.size() ? size : 0;
}

std::optional<Id3v2Tag> readId3v2Tag(const std::string& path)
{
    const RegularFile file(path);
    if (!file.isOpen())
        return std::nullopt;
    return readId3v2Tag(file);
}

std::optional<Id3v2Tag> readId3v2Tag(const ByteSource& source)
{
    std::uint8_t header[kHeaderSize];
    if (source.readAt(0, header, sizeof header) != sizeof header)
        return std::nullopt;
    Id3v2Tag tag;
    if (!startsWithId3(header))
        return tag;
    tag.Exists = true;
    tag.VersionID = header[3];
    tag.Size = leadingId3v2TagSize(source);
    if (tag.VersionID < 2 || tag.VersionID > 4 || tag.Size == 0)
        return tag;

    FrameContents frames;
    readFrames(source, tag.VersionID, tag.Size, frames);

    for (std::size_t row = 0; row < kFrameTable.size(); ++row) {
        const std::span<const std::uint8_t> content = frames[row];
        std::string& field = tag.*kFrameTable[row].field;
        switch (kFrameTable[row].kind) {
        case FrameKind::Text: field = decodeFrameText(content); break;
        case FrameKind::Comment: field = commentText(content); break;
        case FrameKind::Link: field = linkText(content); break;
        }
    }
    if (tag.Title.empty())
        tag.Title = tag.ContentGroup;
    if (tag.Artist.empty())
        tag.Artist = tag.OriginalArtist;
    if (tag.Album.empty())
        tag.Album = tag.OriginalAlbum;
    tag.Track = leadingNumber(tag.TrackString);
    return tag;
}

} // namespace lw
