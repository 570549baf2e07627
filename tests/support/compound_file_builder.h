#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw::test {

// Writes small compound files for the reader's tests: every stream directly in the root
// storage, streams under 4096 bytes in the mini stream, the rest in sectors of their own.
// After build() it tells where each structure landed, so that a test can break one of them.
class CompoundFileBuilder {
public:
    explicit CompoundFileBuilder(std::uint32_t sectorSize = 512) : sectorSize_(sectorSize) {}

    void addStream(std::u16string name, std::string bytes) { streams_.push_back({std::move(name), std::move(bytes)}); }
    // Free sectors placed before the big streams: enough of them push the streams past
    // what the header's 109 allocation-table slots describe.
    void setUnusedSectors(std::uint32_t count) { unusedSectors_ = count; }

    std::string build();

    std::uint64_t sectorOffset(std::uint32_t sector) const { return (std::uint64_t(sector) + 1) * sectorSize_; }
    std::uint64_t tableEntryOffset(std::uint32_t sector) const;
    std::uint64_t miniTableEntryOffset(std::uint32_t miniSector) const;
    std::uint64_t directoryEntryOffset(std::uint32_t id) const;
    // Stream i is directory entry i + 1; its first sector (a mini sector for small streams).
    std::uint32_t startSector(std::size_t stream) const { return starts_.at(stream); }
    std::uint32_t extraTableListSectors() const { return extraTableListSectors_; }
    std::uint32_t firstDirectorySector() const { return 0; }

private:
    struct Stream {
        std::u16string name;
        std::string bytes;
    };
    std::uint32_t sectorSize_;
    std::uint32_t unusedSectors_ = 0;
    std::vector<Stream> streams_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> tableSectors_;
    std::uint32_t firstMiniTableSector_ = 0;
    std::uint32_t extraTableListSectors_ = 0;
};

// Little-endian writing, for tests that patch built bytes.
void putLe32(std::string& bytes, std::uint64_t offset, std::uint32_t value);
void putLe64(std::string& bytes, std::uint64_t offset, std::uint64_t value);

} // namespace lw::test
