#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_source.h"

namespace lw {

// One 12-byte directory entry, kept as stored: the value field holds the value itself when it
// fits in four bytes, otherwise the value's offset.
struct TiffEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    unsigned char valueField[4] = {};
};

struct TiffIfd {
    std::vector<TiffEntry> entries;
    std::uint32_t nextOffset = 0;

    const TiffEntry* find(std::uint16_t tag) const;
};

// A TIFF structure occupying one window of a source: a whole TIFF file, the APP1 segment of a
// JPEG or the eXIf chunk of a PNG. Offsets inside it count from the start of its header, and
// nothing outside the window is ever read.
class TiffStructure {
public:
    static std::optional<TiffStructure> open(const ByteSource& source, std::uint64_t base, std::uint64_t length);

    std::uint32_t firstIfdOffset() const { return firstIfdOffset_; }

    // The entries that lie inside the window; an IFD that claims more entries than fit is read
    // as far as it goes. No value when the entry count itself lies outside.
    std::optional<TiffIfd> readIfd(std::uint32_t offset) const;

    // The first value of BYTE, SHORT, LONG and IFD entries.
    std::optional<std::uint32_t> unsignedValue(const TiffEntry& entry) const;
    // The first value of any numeric entry; a rational with a zero denominator, or a float that
    // is not finite, has none.
    std::optional<double> numberValue(const TiffEntry& entry) const;
    // An ASCII entry up to its first NUL, at most `maxLength` bytes.
    std::string textValue(const TiffEntry& entry, std::size_t maxLength) const;

private:
    TiffStructure(const ByteSource& source, std::uint64_t base, std::uint64_t length, bool littleEndian)
        : source_(&source), base_(base), length_(length), littleEndian_(littleEndian)
    {
    }

    bool readWindow(std::uint64_t offset, void* buffer, std::size_t count) const;
    bool readValueBytes(const TiffEntry& entry, std::size_t count, unsigned char* out) const;
    std::uint16_t u16(const unsigned char* p) const;
    std::uint32_t u32(const unsigned char* p) const;

    const ByteSource* source_;
    std::uint64_t base_;
    std::uint64_t length_;
    bool littleEndian_;
    std::uint32_t firstIfdOffset_ = 0;
};

} // namespace lw
