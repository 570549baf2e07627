/*
 * Lays out a compound file in memory and fills it in, sector by sector. build() first packs the
 * small streams, then gives every structure its sector numbers, then sizes the allocation table,
 * and only then writes bytes, because the header and directory need numbers settled earlier. On
 * the way it stores the positions that the offset methods read, so those methods give useful
 * answers only after build(), and build() itself uses them once the positions are set.
 */
#include "support/compound_file_builder.h"

#include <stdexcept>

namespace lw::test {

namespace {

constexpr std::uint32_t kEnd = 0xFFFFFFFEu;
constexpr std::uint32_t kFree = 0xFFFFFFFFu;
constexpr std::uint32_t kTableSector = 0xFFFFFFFDu;
constexpr std::uint32_t kListSector = 0xFFFFFFFCu;
// Same value as kFree, but used for absent links between directory entries, not for sectors.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
constexpr std::uint32_t kCutoff = 4096;
constexpr std::uint32_t kMini = 64;

// Rounds up: 100 bytes in steps of 64 give (100 + 63) / 64 = 2, and 0 bytes give 0.
std::uint32_t sectorsFor(std::uint64_t bytes, std::uint32_t size) { return std::uint32_t((bytes + size - 1) / size); }

// Links a consecutive run: first 2 and count 3 set entries 2, 3 and 4 to 3, 4 and kEnd. A count of
// 0 writes nothing.
void chain(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : kEnd;
}

// Stores UTF-16 little-endian, then the length in bytes with the closing zero counted: "Root
// Entry" gives (10 + 1) * 2 = 22. The name field ends at byte 64, so a name may have at most 31
// units.
void putName(std::string& bytes, std::uint64_t at, const std::u16string& name)
{
    for (std::size_t i = 0; i < name.size(); ++i) {
        bytes[at + 2 * i] = char(name[i] & 0xFF);
        bytes[at + 2 * i + 1] = char(name[i] >> 8);
    }
    bytes[at + 64] = char((name.size() + 1) * 2);
    bytes[at + 65] = 0;
}

} // namespace

// Overwrites four existing bytes and never grows the string; at() throws when the offset lies
// outside it.
void putLe32(std::string& bytes, std::uint64_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = char(value >> (8 * i) & 0xFF);
}

void putLe64(std::string& bytes, std::uint64_t offset, std::uint64_t value)
{
    putLe32(bytes, offset, std::uint32_t(value));
    putLe32(bytes, offset + 4, std::uint32_t(value >> 32));
}

std::string CompoundFileBuilder::build()
{
    const std::uint32_t S = sectorSize_;
    const std::uint32_t perTable = S / 4;

    // Mini stream: small streams packed in 64-byte steps.
    std::string container;
    std::vector<std::uint32_t> miniTable;
    // Empty streams get no sector of either kind and keep kEnd as their start.
    starts_.assign(streams_.size(), kEnd);
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        const std::string& bytes = streams_[i].bytes;
        if (bytes.size() >= kCutoff || bytes.empty())
            continue;
        const auto first = std::uint32_t(miniTable.size());
        const std::uint32_t count = sectorsFor(bytes.size(), kMini);
        miniTable.resize(first + count);
        chain(miniTable, first, count);
        starts_[i] = first;
        container += bytes;
        // Padding keeps the container in step with the mini table: a 100-byte stream takes 2 mini
        // sectors, so the next one starts at byte 128.
        container.resize(std::size_t(first + count) * kMini, '\0');
    }

    // Sector layout: directory, mini table, mini stream, unused, big streams, then the
    // allocation table and its extra list.
    const std::uint32_t directorySectors = sectorsFor((streams_.size() + 1) * 128, S);
    const std::uint32_t miniTableSectors = sectorsFor(miniTable.size() * 4, S);
    const std::uint32_t containerSectors = sectorsFor(container.size(), S);
    std::uint32_t next = directorySectors;
    firstMiniTableSector_ = miniTableSectors ? next : kEnd;
    next += miniTableSectors;
    const std::uint32_t firstContainerSector = containerSectors ? next : kEnd;
    // Unused sectors take up numbers but are never chained, so their table entries stay kFree.
    next += containerSectors + unusedSectors_;
    std::vector<std::uint32_t> bigFirst(streams_.size(), kEnd);
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        if (streams_[i].bytes.size() < kCutoff)
            continue;
        bigFirst[i] = starts_[i] = next;
        next += sectorsFor(streams_[i].bytes.size(), S);
    }
    const std::uint32_t dataSectors = next;
    std::uint32_t tableCount = 1;
    std::uint32_t listCount = 0;
    // The table must also describe its own sectors and the list's, so it grows until it fits. With
    // 512-byte sectors, 127 data sectors fit one table sector (128 >= 127 + 1), while 128 need
    // two. A list sector names 127 table sectors beyond the header's 109 and uses its last slot as
    // a link.
    for (;;) {
        listCount = tableCount > 109 ? sectorsFor(tableCount - 109, perTable - 1) : 0;
        if (std::uint64_t(tableCount) * perTable >= dataSectors + tableCount + listCount)
            break;
        ++tableCount;
    }
    extraTableListSectors_ = listCount;
    const std::uint32_t total = dataSectors + tableCount + listCount;

    std::vector<std::uint32_t> table(std::size_t(tableCount) * perTable, kFree);
    chain(table, 0, directorySectors);
    if (miniTableSectors)
        chain(table, firstMiniTableSector_, miniTableSectors);
    if (containerSectors)
        chain(table, firstContainerSector, containerSectors);
    for (std::size_t i = 0; i < streams_.size(); ++i)
        if (bigFirst[i] != kEnd)
            chain(table, bigFirst[i], sectorsFor(streams_[i].bytes.size(), S));
    tableSectors_.clear();
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        tableSectors_.push_back(dataSectors + i);
        table[dataSectors + i] = kTableSector;
    }
    for (std::uint32_t i = 0; i < listCount; ++i)
        table[dataSectors + tableCount + i] = kListSector;

    // The extra sector is the header, which is why sectorOffset() adds 1. Zero filling also
    // supplies the padding after short contents.
    std::string file(std::size_t(total + 1) * S, '\0');
    // Header.
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        file[i] = char(signature[i]);
    file[24] = 0x3E;
    file[26] = S == 512 ? 3 : 4;
    file[28] = char(0xFE);
    file[29] = char(0xFF);
    // Sizes are stored as powers of two: 9 for 512 and 12 for 4096, and the 6 below gives the 64
    // of kMini.
    file[30] = S == 512 ? 9 : 12;
    file[32] = 6;
    putLe32(file, 40, S == 512 ? 0 : directorySectors);
    putLe32(file, 44, tableCount);
    putLe32(file, 48, 0);
    putLe32(file, 56, kCutoff);
    putLe32(file, 60, firstMiniTableSector_);
    putLe32(file, 64, miniTableSectors);
    putLe32(file, 68, listCount ? dataSectors + tableCount : kEnd);
    putLe32(file, 72, listCount);
    for (std::uint32_t i = 0; i < 109; ++i)
        putLe32(file, 76 + 4 * i, i < tableCount ? tableSectors_[i] : kFree);
    // Extra list of table sectors.
    for (std::uint32_t l = 0; l < listCount; ++l) {
        const std::uint64_t at = sectorOffset(dataSectors + tableCount + l);
        for (std::uint32_t k = 0; k + 1 < perTable; ++k) {
            const std::uint64_t index = 109 + std::uint64_t(l) * (perTable - 1) + k;
            putLe32(file, at + 4 * k, index < tableCount ? tableSectors_[index] : kFree);
        }
        // The last slot links to the next list sector, or ends the list.
        putLe32(file, at + S - 4, l + 1 < listCount ? dataSectors + tableCount + l + 1 : kEnd);
    }
    // Allocation tables.
    for (std::size_t i = 0; i < table.size(); ++i)
        putLe32(file, tableEntryOffset(std::uint32_t(i)), table[i]);
    // Slots past the last mini sector must read as free, not as zero, which would be a link to
    // mini sector 0.
    std::vector<std::uint32_t> miniPadded(std::size_t(miniTableSectors) * perTable, kFree);
    std::copy(miniTable.begin(), miniTable.end(), miniPadded.begin());
    for (std::size_t i = 0; i < miniPadded.size(); ++i)
        putLe32(file, miniTableEntryOffset(std::uint32_t(i)), miniPadded[i]);
    // Stream contents.
    for (std::size_t s = 0; s < container.size(); s += S)
        file.replace(sectorOffset(firstContainerSector + std::uint32_t(s / S)), std::min<std::size_t>(S, container.size() - s),
                     container, s, S);
    // Replaced and inserted lengths are equal, so no later offset moves.
    for (std::size_t i = 0; i < streams_.size(); ++i)
        if (bigFirst[i] != kEnd)
            file.replace(sectorOffset(bigFirst[i]), streams_[i].bytes.size(), streams_[i].bytes);
    // Directory: the root, then the streams as a chain of right siblings.
    for (std::uint32_t id = 0; id < directorySectors * (S / 128); ++id) {
        const std::uint64_t at = directoryEntryOffset(id);
        // Left sibling, right sibling and child are cleared even in spare slots: 4 streams need 5
        // entries but fill two 512-byte sectors with 8.
        putLe32(file, at + 68, kNoEntry);
        putLe32(file, at + 72, kNoEntry);
        putLe32(file, at + 76, kNoEntry);
        if (id > streams_.size())
            continue;
        if (id == 0) {
            putName(file, at, u"Root Entry");
            file[at + 66] = 5;
            putLe32(file, at + 76, streams_.empty() ? kNoEntry : 1);
            // The root's start and size describe the mini stream, through which small streams are
            // reached.
            putLe32(file, at + 116, firstContainerSector);
            putLe64(file, at + 120, container.size());
            continue;
        }
        const Stream& stream = streams_[id - 1];
        putName(file, at, stream.name);
        file[at + 66] = 2;
        file[at + 67] = 1;
        putLe32(file, at + 72, id < streams_.size() ? id + 1 : kNoEntry);
        // A mini sector number for small streams, a normal sector number for big ones; the size
        // below tells a reader which.
        putLe32(file, at + 116, starts_[id - 1]);
        putLe64(file, at + 120, stream.bytes.size());
    }
    return file;
}

// With 512-byte sectors, sector 130 is entry 2 of the second table sector, 8 bytes in. at() throws
// for a sector beyond the table.
std::uint64_t CompoundFileBuilder::tableEntryOffset(std::uint32_t sector) const
{
    const std::uint32_t perTable = sectorSize_ / 4;
    return sectorOffset(tableSectors_.at(sector / perTable)) + 4 * (sector % perTable);
}

// The mini table's sectors are consecutive, so plain division finds the right one: mini sector 130
// lies at byte 520, which is 8 bytes into the second.
std::uint64_t CompoundFileBuilder::miniTableEntryOffset(std::uint32_t miniSector) const
{
    if (firstMiniTableSector_ == kEnd)
        throw std::logic_error("no mini table");
    return sectorOffset(firstMiniTableSector_ + miniSector * 4 / sectorSize_) + (miniSector * 4) % sectorSize_;
}

// The directory starts at sector 0, so the quotient is already the sector number: entry 5 at 512
// bytes is sector 1, byte 128.
std::uint64_t CompoundFileBuilder::directoryEntryOffset(std::uint32_t id) const
{
    return sectorOffset(id * 128 / sectorSize_) + (id * 128) % sectorSize_;
}

} // namespace lw::test
