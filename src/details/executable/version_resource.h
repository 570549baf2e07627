#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw {

// The bytes of a version resource (the VS_VERSIONINFO block with its StringFileInfo and
// VarFileInfo children), and the look-ups the listing makes in it.
//
// Names are matched without regard to the case of their (ASCII) letters, as the system's own
// look-up does: tools write "040904b0" as often as "040904B0". Tools also differ in how they
// fill the block headers, so the reader leans on the parts they agree on: a container's wType
// is not checked, and a string value is the text from its start up to its terminating zero or
// the end of its block, whether wValueLength counts characters, bytes, or nothing at all.
//
// A resource cut short (a truncated file, or a data entry smaller than the block says) still
// gives the values whose blocks are whole: a value is only read from a block that is present
// to its last byte, so no text is ever returned cut off.
class VersionResource {
public:
    struct Translation {
        std::uint16_t language = 0;
        std::uint16_t codePage = 0;
    };

    explicit VersionResource(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    // The first language and code page pair of "\VarFileInfo\Translation"; nothing when the
    // value is absent or shorter than one pair.
    std::optional<Translation> firstTranslation() const;

    // Whether the outermost block is present to its last byte: only then does a value that is
    // not found tell that the resource has none.
    bool isComplete() const;

    // The text of "\StringFileInfo\<table>\<key>" as UTF-8; nothing when the path does not lead
    // to a value. Only the first block with a matching name is followed at each level.
    std::optional<std::string> stringValue(std::string_view table, std::string_view key) const;

private:
    // One block: wLength, wValueLength, wType, the zero-terminated UTF-16 key, padding to
    // 32 bits, the value, padding, the children. Offsets count from the resource's start,
    // which is where 32-bit alignment is measured from.
    struct Block {
        std::size_t begin = 0;
        // Where the block ends, or where the bytes end when it is cut short.
        std::size_t end = 0;
        bool complete = false;
        std::size_t keyBegin = 0;
        std::size_t keyUnits = 0;
        std::size_t valueBegin = 0;
        std::size_t childrenBegin = 0;
        std::uint16_t declaredLength = 0;
        std::uint16_t valueLength = 0;
        std::uint16_t type = 0;
    };

    std::optional<Block> blockAt(std::size_t offset) const;
    std::optional<Block> root() const;
    std::optional<Block> child(const Block& parent, std::string_view key) const;
    bool keyEquals(const Block& block, std::string_view key) const;
    std::uint16_t unitAt(std::size_t offset) const;

    std::vector<unsigned char> bytes_;
};

} // namespace lw
