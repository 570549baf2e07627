#include "details/executable/pe_resources.h"

#include <algorithm>
#include <array>
#include <vector>

#include "details/binary_fields.h"

namespace lw {

namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;        // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr std::uint16_t kOptionalMagicPe32 = 0x10B;
constexpr std::uint16_t kOptionalMagicPe32Plus = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kCoffHeaderSize = 20;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kResourceDirectoryHeaderSize = 16;
constexpr std::uint32_t kResourceEntrySize = 8;
constexpr std::uint32_t kResourceDataEntrySize = 16;
// The high bit of an entry's name marks a name string; of its offset, a subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kLanguageNeutral = 0;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// A stretch of the file: where an address of the image lies, and how many bytes of the
// same section follow it there.
struct FileSpan {
    std::uint64_t offset = 0;
    std::uint64_t available = 0;
};

// The headers of a PE image, as far as resources need them.
class PeImage {
public:
    static std::optional<PeImage> read(const ByteSource& file);

    std::optional<FileSpan> map(std::uint32_t rva) const;
    std::uint32_t resourceRva() const { return resourceRva_; }

private:
    explicit PeImage(const ByteSource& file) : file_(&file) {}

    const ByteSource* file_;
    std::uint32_t sizeOfHeaders_ = 0;
    std::uint32_t resourceRva_ = 0;
    std::vector<Section> sections_;
};

std::optional<PeImage> PeImage::read(const ByteSource& file)
{
    std::array<unsigned char, 64> dos {};
    if (!readExactly(file, 0, dos.data(), dos.size()) || readU16LE(dos.data()) != kDosMagic)
        return std::nullopt;
    const std::uint64_t peOffset = readU32LE(dos.data() + 0x3C);

    std::array<unsigned char, 4 + kCoffHeaderSize> coff {};
    if (!readExactly(file, peOffset, coff.data(), coff.size()) || readU32LE(coff.data()) != kPeSignature)
        return std::nullopt;
    const std::uint32_t sectionCount = readU16LE(coff.data() + 4 + 2);
    const std::uint32_t optionalSize = readU16LE(coff.data() + 4 + 16);
    const std::uint64_t optionalOffset = peOffset + 4 + kCoffHeaderSize;

    // The fields up to the data directories; PE32+ widens the image base and the stack and
    // heap sizes, which moves everything after them by 16 bytes.
    std::array<unsigned char, 112 + 8 * (kResourceDirectoryIndex + 1)> optional {};
    const std::size_t optionalRead = file.readAt(optionalOffset, optional.data(), std::min<std::size_t>(optional.size(), optionalSize));
    if (optionalRead < 2)
        return std::nullopt;
    std::uint32_t directoryCountAt = 0;
    switch (readU16LE(optional.data())) {
    case kOptionalMagicPe32: directoryCountAt = 92; break;
    case kOptionalMagicPe32Plus: directoryCountAt = 108; break;
    default: return std::nullopt;
    }
    const std::uint32_t resourceEntryAt = directoryCountAt + 4 + 8 * kResourceDirectoryIndex;
    if (optionalRead < resourceEntryAt + 8 || readU32LE(optional.data() + directoryCountAt) <= kResourceDirectoryIndex)
        return std::nullopt;

    PeImage image(file);
    image.sizeOfHeaders_ = readU32LE(optional.data() + 60);
    image.resourceRva_ = readU32LE(optional.data() + resourceEntryAt);
    // The stated size of the directory is not trusted to bound it: linkers are not always
    // exact about it, and every read below is bounded by the section instead.
    if (image.resourceRva_ == 0)
        return std::nullopt;

    const std::uint64_t tableOffset = optionalOffset + optionalSize;
    if (tableOffset >= file.size())
        return std::nullopt;
    const std::uint64_t fitting = (file.size() - tableOffset) / kSectionHeaderSize;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(sectionCount, fitting));
    std::vector<unsigned char> table(count * kSectionHeaderSize);
    if (!readExactly(file, tableOffset, table.data(), table.size()))
        return std::nullopt;
    image.sections_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* header = table.data() + i * kSectionHeaderSize;
        image.sections_.push_back(Section {readU32LE(header + 12), readU32LE(header + 8), readU32LE(header + 16), readU32LE(header + 20)});
    }
    return image;
}

std::optional<FileSpan> PeImage::map(std::uint32_t rva) const
{
    const std::uint64_t fileSize = file_->size();
    auto spanAt = [fileSize](std::uint64_t offset, std::uint64_t length) -> std::optional<FileSpan> {
        if (offset >= fileSize)
            return std::nullopt;
        return FileSpan {offset, std::min(length, fileSize - offset)};
    };
    for (const Section& section : sections_) {
        if (rva < section.virtualAddress)
            continue;
        const std::uint32_t delta = rva - section.virtualAddress;
        if (delta >= std::max(section.virtualSize, section.rawSize))
            continue;
        // Past the raw data the section is zero-filled in memory and absent from the file.
        if (delta >= section.rawSize)
            return std::nullopt;
        return spanAt(std::uint64_t(section.rawOffset) + delta, section.rawSize - delta);
    }
    // The headers are mapped at address 0 just as they lie in the file.
    if (rva < sizeOfHeaders_)
        return spanAt(rva, sizeOfHeaders_ - rva);
    return std::nullopt;
}

struct DirectoryEntry {
    std::uint32_t name = 0;
    std::uint32_t target = 0;
    bool isNamed() const { return (name & kHighBit) != 0; }
    bool isSubdirectory() const { return (target & kHighBit) != 0; }
    std::uint32_t targetOffset() const { return target & ~kHighBit; }
};

// The resource tree: every offset in it counts from the start of the root directory and
// must stay inside the section that holds the root.
class ResourceTree {
public:
    ResourceTree(const ByteSource& file, FileSpan root) : file_(file), root_(root) {}

    std::vector<DirectoryEntry> entries(std::uint32_t directoryOffset) const
    {
        std::vector<DirectoryEntry> result;
        std::array<unsigned char, kResourceDirectoryHeaderSize> header {};
        if (!readInside(directoryOffset, header.data(), header.size()))
            return result;
        const std::uint64_t declared = std::uint64_t(readU16LE(header.data() + 12)) + readU16LE(header.data() + 14);
        const std::uint64_t first = std::uint64_t(directoryOffset) + kResourceDirectoryHeaderSize;
        // Entries that would run past the section are not there to be read.
        const std::uint64_t fitting = first < root_.available ? (root_.available - first) / kResourceEntrySize : 0;
        const std::size_t count = static_cast<std::size_t>(std::min(declared, fitting));
        std::vector<unsigned char> raw(count * kResourceEntrySize);
        if (!readInside(first, raw.data(), raw.size()))
            return result;
        result.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(DirectoryEntry {readU32LE(raw.data() + i * kResourceEntrySize), readU32LE(raw.data() + i * kResourceEntrySize + 4)});
        return result;
    }

    bool readInside(std::uint64_t offset, unsigned char* out, std::size_t count) const
    {
        if (offset > root_.available || count > root_.available - offset)
            return false;
        return readExactly(file_, root_.offset + offset, out, count);
    }

private:
    const ByteSource& file_;
    FileSpan root_;
};

// The entry with the given id, or else the first entry of any kind.
std::optional<DirectoryEntry> idOrFirst(const std::vector<DirectoryEntry>& entries, std::uint32_t id)
{
    if (entries.empty())
        return std::nullopt;
    auto found = std::find_if(entries.begin(), entries.end(), [id](const DirectoryEntry& e) { return !e.isNamed() && e.name == id; });
    return found != entries.end() ? *found : entries.front();
}

} // namespace

std::optional<ResourceData> findResourceData(const ByteSource& file, std::uint32_t typeId, std::uint32_t preferredName)
{
    const std::optional<PeImage> image = PeImage::read(file);
    if (!image)
        return std::nullopt;
    const std::optional<FileSpan> root = image->map(image->resourceRva());
    if (!root)
        return std::nullopt;
    const ResourceTree tree(file, *root);

    // Three levels, each walked once: type, name, language. A subdirectory offset that
    // points back up the tree cannot loop, since the walk never goes deeper than three.
    const std::vector<DirectoryEntry> types = tree.entries(0);
    auto type = std::find_if(types.begin(), types.end(), [typeId](const DirectoryEntry& e) { return !e.isNamed() && e.name == typeId; });
    if (type == types.end() || !type->isSubdirectory())
        return std::nullopt;

    const std::optional<DirectoryEntry> name = idOrFirst(tree.entries(type->targetOffset()), preferredName);
    if (!name || !name->isSubdirectory())
        return std::nullopt;

    // Only a neutral entry is preferred: no user's language is at hand, and a file usually
    // carries a single language for its version resource anyway.
    const std::optional<DirectoryEntry> language = idOrFirst(tree.entries(name->targetOffset()), kLanguageNeutral);
    if (!language || language->isSubdirectory())
        return std::nullopt;

    std::array<unsigned char, kResourceDataEntrySize> dataEntry {};
    if (!tree.readInside(language->targetOffset(), dataEntry.data(), dataEntry.size()))
        return std::nullopt;
    const std::uint32_t dataRva = readU32LE(dataEntry.data());
    const std::uint32_t dataSize = readU32LE(dataEntry.data() + 4);
    const std::optional<FileSpan> data = image->map(dataRva);
    if (!data || dataSize == 0)
        return std::nullopt;
    return ResourceData {data->offset, static_cast<std::uint32_t>(std::min<std::uint64_t>(dataSize, data->available))};
}

} // namespace lw
