/*
 * Decodes TIFF directories and their values from one window of a byte source. `open` settles the
 * byte order and the first directory's offset; `readIfd` then copies a directory's entries, and
 * the value methods decode a single entry on demand. Values pass through `readValueBytes`, which
 * finds the bytes inside the entry or at its offset, and reads from the source after `open` go
 * through `readWindow`, which checks the bounds.
 */
#include "details/picture/tiff_ifd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "details/binary_fields.h"

namespace lw {
namespace {

enum TiffType : std::uint16_t {
    kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSignedByte = 6, kUndefined = 7,
    kSignedShort = 8, kSignedLong = 9, kSignedRational = 10, kFloat = 11, kDouble = 12, kIfd = 13,
};

// Bytes per element; 0 marks an unknown type, which `readValueBytes` refuses.
std::size_t sizeOfType(std::uint16_t type)
{
    switch (type) {
    case kByte: case kAscii: case kSignedByte: case kUndefined: return 1;
    case kShort: case kSignedShort: return 2;
    case kLong: case kSignedLong: case kFloat: case kIfd: return 4;
    case kRational: case kSignedRational: case kDouble: return 8;
    default: return 0;
    }
}

constexpr std::size_t kEntrySize = 12;

} // namespace

// With duplicate tags the first entry wins. The pointer refers into `entries`, so it is valid only
// while this TiffIfd lives and its vector is unchanged.
const TiffEntry* TiffIfd::find(std::uint16_t tag) const
{
    for (const TiffEntry& entry : entries)
        if (entry.tag == tag)
            return &entry;
    return nullptr;
}

std::optional<TiffStructure> TiffStructure::open(const ByteSource& source, std::uint64_t base, std::uint64_t length)
{
    unsigned char header[8];
    if (length < sizeof header || !readExactly(source, base, header, sizeof header))
        return std::nullopt;
    bool little;
    if (header[0] == 'I' && header[1] == 'I' && header[2] == 42 && header[3] == 0)
        little = true;
    else if (header[0] == 'M' && header[1] == 'M' && header[2] == 0 && header[3] == 42)
        little = false;
    else
        return std::nullopt;
    // The byte order must be stored before `u32` can decode the offset. The structure keeps only
    // the address of `source`, which must therefore outlive it.
    TiffStructure tiff(source, base, length, little);
    tiff.firstIfdOffset_ = tiff.u32(header + 4);
    return tiff;
}

std::uint16_t TiffStructure::u16(const unsigned char* p) const { return readU16(p, !littleEndian_); }
std::uint32_t TiffStructure::u32(const unsigned char* p) const { return readU32(p, !littleEndian_); }

// Compares by subtraction, because `offset + count` could wrap. In a 100-byte window, 12 bytes at
// offset 88 pass and at 89 fail.
bool TiffStructure::readWindow(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (offset > length_ || count > length_ - offset)
        return false;
    return readExactly(*source_, base_ + offset, buffer, count);
}

std::optional<TiffIfd> TiffStructure::readIfd(std::uint32_t offset) const
{
    unsigned char countField[2];
    if (!readWindow(offset, countField, sizeof countField))
        return std::nullopt;
    const std::uint64_t declared = u16(countField);
    const std::uint64_t entriesStart = std::uint64_t(offset) + 2;
    // The successful read of the count proves `entriesStart <= length_`, so the subtraction cannot
    // wrap. With a 100-byte window and the directory at 8, entries start at 10 and (100 - 10) / 12
    // lets 7 fit.
    const std::uint64_t fitting = std::min(declared, (length_ - entriesStart) / kEntrySize);

    // At most 65535 entries of 12 bytes: the block read here stays well under a megabyte.
    std::vector<unsigned char> block(fitting * kEntrySize);
    if (!readWindow(entriesStart, block.data(), block.size()))
        return std::nullopt;
    TiffIfd ifd;
    ifd.entries.resize(fitting);
    for (std::size_t i = 0; i < fitting; ++i) {
        const unsigned char* p = block.data() + i * kEntrySize;
        TiffEntry& entry = ifd.entries[i];
        entry.tag = u16(p);
        entry.type = u16(p + 2);
        entry.count = u32(p + 4);
        std::memcpy(entry.valueField, p + 8, 4);
    }
    unsigned char next[4];
    // The link follows the last declared entry, so a cut-off directory has none to read.
    // `nextOffset` then stays 0, which ends the chain.
    if (fitting == declared && readWindow(entriesStart + declared * kEntrySize, next, sizeof next))
        ifd.nextOffset = u32(next);
    return ifd;
}

// Copies the first `count` bytes of the value, still in file order; `out` must have room for them.
bool TiffStructure::readValueBytes(const TiffEntry& entry, std::size_t count, unsigned char* out) const
{
    const std::size_t typeSize = sizeOfType(entry.type);
    if (typeSize == 0 || entry.count == 0)
        return false;
    // 64-bit: a count near 2^32 times an 8-byte type must not wrap into a small size.
    const std::uint64_t total = std::uint64_t(entry.count) * typeSize;
    if (count > total)
        return false;
    // The size of the whole value, not of the part wanted, decides where it is stored. Three
    // SHORTs take 6 bytes, so even the first one alone must be fetched through the offset.
    if (total <= 4) {
        std::memcpy(out, entry.valueField, count);
        return true;
    }
    const std::uint32_t offset = u32(entry.valueField);
    // The whole value has to lie inside the window, even if only its start is wanted.
    if (offset > length_ || total > length_ - offset)
        return false;
    return readWindow(offset, out, count);
}

std::optional<std::uint32_t> TiffStructure::unsignedValue(const TiffEntry& entry) const
{
    unsigned char p[4];
    switch (entry.type) {
    case kByte:
        if (!readValueBytes(entry, 1, p))
            return std::nullopt;
        return p[0];
    // A short value sits in the first bytes of the field in either byte order, so it is decoded by
    // its own width; reading all four bytes as a LONG would give a wrong number in big-endian
    // files.
    case kShort:
        if (!readValueBytes(entry, 2, p))
            return std::nullopt;
        return u16(p);
    case kLong:
    case kIfd:
        if (!readValueBytes(entry, 4, p))
            return std::nullopt;
        return u32(p);
    default:
        return std::nullopt;
    }
}

std::optional<double> TiffStructure::numberValue(const TiffEntry& entry) const
{
    const std::size_t size = sizeOfType(entry.type);
    unsigned char p[8];
    // An unknown type has size 0 and fails here, before `p` is used. The largest element is 8
    // bytes, which `p` holds exactly.
    if (entry.type == kAscii || !readValueBytes(entry, size, p))
        return std::nullopt;
    double value = 0;
    switch (entry.type) {
    case kByte: case kUndefined: value = p[0]; break;
    case kSignedByte: value = static_cast<std::int8_t>(p[0]); break;
    case kShort: value = u16(p); break;
    case kSignedShort: value = static_cast<std::int16_t>(u16(p)); break;
    case kLong: case kIfd: value = u32(p); break;
    case kSignedLong: value = static_cast<std::int32_t>(u32(p)); break;
    case kRational:
    case kSignedRational: {
        const std::uint32_t numerator = u32(p);
        const std::uint32_t denominator = u32(p + 4);
        if (denominator == 0)
            return std::nullopt;
        // Both halves are reinterpreted for the signed type: 0xFFFFFFFF over 3 is -1/3 there, but
        // about 1.4 billion as unsigned. 1 over 125 gives 0.008 in both.
        if (entry.type == kRational)
            value = double(numerator) / double(denominator);
        else
            value = double(static_cast<std::int32_t>(numerator)) / double(static_cast<std::int32_t>(denominator));
        break;
    }
    case kFloat: {
        // `u32` puts the bytes in native order first; the copy then reinterprets the bits without
        // converting the number.
        const std::uint32_t bits = u32(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        value = f;
        break;
    }
    case kDouble: {
        const std::uint64_t bits = readU64(p, !littleEndian_);
        std::memcpy(&value, &bits, sizeof value);
        break;
    }
    default:
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string TiffStructure::textValue(const TiffEntry& entry, std::size_t maxLength) const
{
    if (entry.type != kAscii)
        return {};
    // A longer text is cut to `maxLength` bytes, not refused.
    const std::size_t length = std::min<std::uint64_t>(entry.count, maxLength);
    std::string text(length, '\0');
    if (length == 0 || !readValueBytes(entry, length, reinterpret_cast<unsigned char*>(text.data())))
        return {};
    // Drops the terminator and what follows it. A text stored without a NUL keeps its full length,
    // since c_str() supplies the end that strlen needs.
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace lw
