#include "details/document/compound_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include "details/binary_fields.h"

namespace lw {

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderTableSlots = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFAu;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
// Documents keep a few dozen streams in their root; a directory that claims more than this
// is made up, and searching it further would only cost time and memory.
constexpr std::size_t kMaxRootChildren = 1 << 16;

char16_t upperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return upperAscii(x) == upperAscii(y);
           });
}

} // namespace

CompoundStream::CompoundStream(const CompoundFile& file, Allocation allocation, std::uint32_t startSector,
                               std::uint64_t size)
    : file_(&file), allocation_(allocation), size_(size)
{
    const bool mini = allocation == Allocation::Mini;
    sectorSize_ = mini ? kMiniSectorSize : file.sectorSize_;
    sectorLimit_ = mini ? file.miniSectorCount_ : file.sectorCount_;
    if (startSector < sectorLimit_)
        chain_.push_back(startSector);
    else
        chainEnded_ = true;
}

const std::uint32_t* CompoundStream::sectorAt(std::uint64_t index) const
{
    // The chain is followed only as far as a read needs it. Each sector may appear once,
    // so a looping chain ends after at most sectorLimit_ steps.
    while (index >= chain_.size() && !chainEnded_) {
        if (inChain_.empty()) {
            inChain_.resize(sectorLimit_);
            inChain_[chain_.front()] = true;
        }
        auto next = allocation_ == Allocation::Mini ? file_->nextMiniSector(chain_.back())
                                                    : file_->nextSector(chain_.back());
        if (!next || *next >= sectorLimit_ || inChain_[*next]) {
            chainEnded_ = true;
            break;
        }
        inChain_[*next] = true;
        chain_.push_back(*next);
    }
    return index < chain_.size() ? &chain_[static_cast<std::size_t>(index)] : nullptr;
}

bool CompoundStream::loadSector(std::uint32_t sector) const
{
    if (loadedSector_ == sector)
        return true;
    sector_.resize(sectorSize_);
    std::size_t got = allocation_ == Allocation::Mini ? file_->readMiniSector(sector, sector_.data())
                                                      : file_->readSector(sector, sector_.data());
    if (got == 0) {
        loadedSector_.reset();
        return false;
    }
    // A last sector cut short by the end of the file reads as zeros past that end.
    std::fill(sector_.begin() + static_cast<std::ptrdiff_t>(got), sector_.end(), 0);
    loadedSector_ = sector;
    return true;
}

std::size_t CompoundStream::readAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (offset >= size_)
        return 0;
    if (count > size_ - offset)
        count = static_cast<std::size_t>(size_ - offset);
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const std::uint64_t position = offset + done;
        const std::uint32_t* sector = sectorAt(position / sectorSize_);
        if (!sector || !loadSector(*sector))
            break;
        const std::size_t within = static_cast<std::size_t>(position % sectorSize_);
        const std::size_t n = std::min<std::size_t>(sectorSize_ - within, count - done);
        std::memcpy(out + done, sector_.data() + within, n);
        done += n;
    }
    return done;
}

CompoundFile::CompoundFile(const ByteSource& file) : file_(file)
{
    if (!readHeader())
        return;
    // The directory has no recorded length: it may run over every sector of the file.
    const std::uint64_t capacity = static_cast<std::uint64_t>(sectorCount_) * sectorSize_;
    directory_.reset(new CompoundStream(*this, CompoundStream::Allocation::Regular, firstDirectorySector_, capacity));
    auto root = readEntry(0);
    if (!root || root->type != CompoundEntry::Root)
        return;
    root_ = *root;
    // The mini stream lives in the root entry's chain; small streams are cut into its
    // 64-byte sectors, chained by the mini allocation table.
    miniStream_.reset(new CompoundStream(*this, CompoundStream::Allocation::Regular, root_.startSector, root_.size));
    const std::uint64_t miniStreamBytes = std::min(root_.size, capacity);
    miniSectorCount_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>((miniStreamBytes + kMiniSectorSize - 1) / kMiniSectorSize, kLastRegularSector + 1ull));
    miniTable_.reset(new CompoundStream(*this, CompoundStream::Allocation::Regular, firstMiniTableSector_, capacity));
    open_ = true;
}

CompoundFile::~CompoundFile() = default;

bool CompoundFile::readHeader()
{
    unsigned char header[kHeaderSize];
    if (file_.readAt(0, header, kHeaderSize) != kHeaderSize || std::memcmp(header, kSignature, 8) != 0)
        return false;
    const std::uint16_t sectorShift = readU16LE(header + 30);
    const std::uint16_t miniSectorShift = readU16LE(header + 32);
    if ((sectorShift != 9 && sectorShift != 12) || miniSectorShift != 6)
        return false;
    sectorSize_ = 1u << sectorShift;
    // Sector n starts at (n + 1) * sectorSize; the header takes the place of sector -1.
    // A last sector cut short still counts, its missing end reading as zeros.
    const std::uint64_t fileSize = file_.size();
    const std::uint64_t sectors = fileSize > sectorSize_ ? (fileSize - sectorSize_ + sectorSize_ - 1) / sectorSize_ : 0;
    sectorCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kLastRegularSector + 1ull));

    firstDirectorySector_ = readU32LE(header + 48);
    miniStreamCutoff_ = readU32LE(header + 56);
    firstMiniTableSector_ = readU32LE(header + 60);
    readAllocationTableLocations(header);
    return true;
}

void CompoundFile::readAllocationTableLocations(const unsigned char* header)
{
    // Only the table sectors that describe sectors present in the file are of use, which
    // bounds the work whatever count the header claims.
    const std::uint32_t entriesPerSector = sectorSize_ / 4;
    const std::uint64_t useful = (static_cast<std::uint64_t>(sectorCount_) + entriesPerSector - 1) / entriesPerSector;
    const std::uint64_t wanted = std::min<std::uint64_t>(readU32LE(header + 44), useful);
    tableSectors_.reserve(static_cast<std::size_t>(wanted));
    for (std::size_t i = 0; i < kHeaderTableSlots && tableSectors_.size() < wanted; ++i)
        tableSectors_.push_back(readU32LE(header + 76 + 4 * i));

    // The rest are listed in a chain of extra sectors, each ending in the number of the next.
    std::vector<unsigned char> sector(sectorSize_);
    std::uint32_t next = readU32LE(header + 68);
    while (tableSectors_.size() < wanted && next < sectorCount_) {
        if (readSector(next, sector.data()) != sectorSize_)
            break;
        for (std::uint32_t i = 0; i + 1 < entriesPerSector && tableSectors_.size() < wanted; ++i)
            tableSectors_.push_back(readU32LE(sector.data() + 4 * i));
        next = readU32LE(sector.data() + sectorSize_ - 4);
    }
    tableCache_.resize(tableSectors_.size());
}

std::size_t CompoundFile::readSector(std::uint32_t sector, unsigned char* buffer) const
{
    if (sector >= sectorCount_)
        return 0;
    const std::uint64_t offset = (static_cast<std::uint64_t>(sector) + 1) * sectorSize_;
    return file_.readAt(offset, buffer, sectorSize_);
}

std::size_t CompoundFile::readMiniSector(std::uint32_t sector, unsigned char* buffer) const
{
    return miniStream_->readAt(static_cast<std::uint64_t>(sector) * kMiniSectorSize, buffer, kMiniSectorSize);
}

std::optional<std::uint32_t> CompoundFile::nextSector(std::uint32_t sector) const
{
    const std::uint32_t entriesPerSector = sectorSize_ / 4;
    const std::size_t tableIndex = sector / entriesPerSector;
    if (tableIndex >= tableSectors_.size())
        return std::nullopt;
    std::vector<std::uint32_t>& entries = tableCache_[tableIndex];
    if (entries.empty()) {
        std::vector<unsigned char> bytes(sectorSize_);
        if (readSector(tableSectors_[tableIndex], bytes.data()) != sectorSize_)
            return std::nullopt;
        entries.resize(entriesPerSector);
        for (std::uint32_t i = 0; i < entriesPerSector; ++i)
            entries[i] = readU32LE(bytes.data() + 4 * i);
    }
    return entries[sector % entriesPerSector];
}

std::optional<std::uint32_t> CompoundFile::nextMiniSector(std::uint32_t sector) const
{
    unsigned char bytes[4];
    if (miniTable_->readAt(static_cast<std::uint64_t>(sector) * 4, bytes, 4) != 4)
        return std::nullopt;
    return readU32LE(bytes);
}

std::optional<CompoundEntry> CompoundFile::readEntry(std::uint32_t id) const
{
    unsigned char bytes[kEntrySize];
    if (directory_->readAt(static_cast<std::uint64_t>(id) * kEntrySize, bytes, kEntrySize) != kEntrySize)
        return std::nullopt;
    CompoundEntry entry;
    // The name length counts bytes with the terminating zero; a broken length falls back
    // to the zero that ends the name.
    const std::uint16_t nameBytes = readU16LE(bytes + 64);
    std::size_t units = nameBytes >= 2 && nameBytes <= 64 ? nameBytes / 2 - 1 : 32;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = static_cast<char16_t>(readU16LE(bytes + 2 * i));
        if (c == 0)
            break;
        entry.name.push_back(c);
    }
    entry.type = bytes[66];
    entry.leftSibling = readU32LE(bytes + 68);
    entry.rightSibling = readU32LE(bytes + 72);
    entry.child = readU32LE(bytes + 76);
    entry.startSector = readU32LE(bytes + 116);
    entry.size = readU64LE(bytes + 120);
    // Files with 512-byte sectors keep only 32 bits of size; some writers leave junk above.
    if (sectorSize_ == 512)
        entry.size &= 0xFFFFFFFFu;
    return entry;
}

std::optional<CompoundEntry> CompoundFile::findRootStream(std::u16string_view name) const
{
    if (!open_)
        return std::nullopt;
    // The children of a storage form a tree ordered by name. Writers do not all keep that
    // order, so every node is visited instead of searching by order; each entry is visited
    // once, which also ends a tree that links back into itself.
    std::vector<std::uint32_t> pending{root_.child};
    std::unordered_set<std::uint32_t> visited;
    while (!pending.empty() && visited.size() < kMaxRootChildren) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoEntry || !visited.insert(id).second)
            continue;
        auto entry = readEntry(id);
        if (!entry)
            continue;
        if (entry->type == CompoundEntry::Stream && sameName(entry->name, name))
            return entry;
        pending.push_back(entry->rightSibling);
        pending.push_back(entry->leftSibling);
    }
    return std::nullopt;
}

CompoundStream CompoundFile::openStream(const CompoundEntry& entry) const
{
    if (!open_)
        return CompoundStream(*this, CompoundStream::Allocation::Regular, kNoEntry, 0);
    const bool small = entry.size < miniStreamCutoff_ && entry.type != CompoundEntry::Root;
    return CompoundStream(*this, small ? CompoundStream::Allocation::Mini : CompoundStream::Allocation::Regular,
                          entry.startSector, entry.size);
}

} // namespace lw
