#include "details/executable/version_resource.h"

#include <algorithm>

#include "details/binary_fields.h"
#include "details/utf16_text.h"

namespace lw {

namespace {

constexpr std::size_t kBlockHeaderSize = 6; // wLength, wValueLength, wType
constexpr std::uint16_t kTextValue = 1;

std::size_t alignTo32Bits(std::size_t offset) { return (offset + 3) & ~std::size_t(3); }

char16_t foldAsciiCase(char16_t unit) { return unit >= u'a' && unit <= u'z' ? char16_t(unit - (u'a' - u'A')) : unit; }

} // namespace

std::uint16_t VersionResource::unitAt(std::size_t offset) const
{
    return readU16LE(bytes_.data() + offset);
}

std::optional<VersionResource::Block> VersionResource::blockAt(std::size_t offset) const
{
    if (offset > bytes_.size() || bytes_.size() - offset < kBlockHeaderSize)
        return std::nullopt;
    Block block;
    block.begin = offset;
    block.declaredLength = unitAt(offset);
    block.valueLength = unitAt(offset + 2);
    block.type = unitAt(offset + 4);
    // A length of zero ends a list of children; one shorter than the header is no block.
    if (block.declaredLength < kBlockHeaderSize)
        return std::nullopt;
    // A last child that runs past its parent's stated length is still read, as the system
    // reads it; only the end of the bytes limits a block.
    block.complete = offset + block.declaredLength <= bytes_.size();
    block.end = std::min<std::size_t>(offset + block.declaredLength, bytes_.size());

    block.keyBegin = offset + kBlockHeaderSize;
    std::size_t at = block.keyBegin;
    while (at + 2 <= block.end && unitAt(at) != 0)
        at += 2;
    block.keyUnits = (at - block.keyBegin) / 2;
    const std::size_t keyEnd = at + 2 <= block.end ? at + 2 : block.end;

    block.valueBegin = std::min(alignTo32Bits(keyEnd), block.end);
    // Text values count 16-bit units, others bytes; the children follow the padded value.
    const std::size_t valueBytes = std::size_t(block.valueLength) * (block.type == kTextValue ? 2 : 1);
    block.childrenBegin = std::min(alignTo32Bits(block.valueBegin + valueBytes), block.end);
    return block;
}

std::optional<VersionResource::Block> VersionResource::root() const { return blockAt(0); }

bool VersionResource::isComplete() const
{
    const std::optional<Block> block = root();
    return block && block->complete;
}

bool VersionResource::keyEquals(const Block& block, std::string_view key) const
{
    if (block.keyUnits != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (foldAsciiCase(unitAt(block.keyBegin + 2 * i)) != foldAsciiCase(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

std::optional<VersionResource::Block> VersionResource::child(const Block& parent, std::string_view key) const
{
    // Each step moves on by at least the 6-byte header rounded up to 8, so the walk ends.
    std::size_t at = parent.childrenBegin;
    while (at < parent.end) {
        const std::optional<Block> candidate = blockAt(at);
        if (!candidate)
            return std::nullopt;
        if (keyEquals(*candidate, key))
            return candidate;
        at = alignTo32Bits(at + candidate->declaredLength);
    }
    return std::nullopt;
}

std::optional<VersionResource::Translation> VersionResource::firstTranslation() const
{
    std::optional<Block> block = root();
    if (block)
        block = child(*block, "VarFileInfo");
    if (block)
        block = child(*block, "Translation");
    if (!block || !block->complete || block->valueLength == 0 || block->end - block->valueBegin < 4)
        return std::nullopt;
    return Translation {unitAt(block->valueBegin), unitAt(block->valueBegin + 2)};
}

std::optional<std::string> VersionResource::stringValue(std::string_view table, std::string_view key) const
{
    std::optional<Block> block = root();
    if (block)
        block = child(*block, "StringFileInfo");
    if (block)
        block = child(*block, table);
    if (block)
        block = child(*block, key);
    if (!block || !block->complete)
        return std::nullopt;
    std::u16string text;
    for (std::size_t at = block->valueBegin; at + 2 <= block->end; at += 2) {
        const char16_t unit = unitAt(at);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return utf16ToUtf8(text);
}

} // namespace lw
