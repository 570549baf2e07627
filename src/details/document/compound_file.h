#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"

namespace lw {

// One entry of a compound file's directory, as far as a reader needs it.
struct CompoundEntry {
    enum Type : std::uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

    std::u16string name;
    std::uint8_t type = Unused;
    std::uint32_t leftSibling = 0;
    std::uint32_t rightSibling = 0;
    std::uint32_t child = 0;
    std::uint32_t startSector = 0;
    std::uint64_t size = 0;
};

class CompoundFile;

// The bytes of one stream of a compound file, found through its sector chain as they are
// read. A chain that ends early, leaves the file, or comes back to a sector it already
// passed ends the stream there: reads then return fewer bytes than size() promises, which
// the caller can tell apart from the regular end of the stream.
class CompoundStream final : public ByteSource {
public:
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override;

private:
    friend class CompoundFile;
    enum class Allocation { Regular, Mini };
    CompoundStream(const CompoundFile& file, Allocation allocation, std::uint32_t startSector, std::uint64_t size);

    const std::uint32_t* sectorAt(std::uint64_t index) const;
    bool loadSector(std::uint32_t sector) const;

    const CompoundFile* file_;
    Allocation allocation_;
    std::uint64_t size_;
    std::uint32_t sectorSize_;
    std::uint32_t sectorLimit_;
    mutable std::vector<std::uint32_t> chain_;
    // One bit per sector of the file, made when the chain first grows.
    mutable std::vector<bool> inChain_;
    mutable bool chainEnded_ = false;
    mutable std::vector<unsigned char> sector_;
    mutable std::optional<std::uint32_t> loadedSector_;
};

// A read-only view of a compound file (the container of Word 97 and Excel 97 documents):
// the header, the allocation tables and the directory. Nothing is read before it is
// needed, and nothing is ever written. Every sector number taken from the file is checked
// against the sectors the file really holds, so a broken or hostile file costs at most
// work in proportion to its size.
class CompoundFile {
public:
    explicit CompoundFile(const ByteSource& file);
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // False when the bytes do not start with a usable compound-file header and root entry.
    bool isOpen() const { return open_; }
    std::uint32_t sectorSize() const { return sectorSize_; }

    // The stream of that name directly inside the root storage; names compare without
    // regard to the case of ASCII letters, as the format orders them.
    std::optional<CompoundEntry> findRootStream(std::u16string_view name) const;
    CompoundStream openStream(const CompoundEntry& entry) const;

private:
    friend class CompoundStream;

    bool readHeader();
    void readAllocationTableLocations(const unsigned char* header);
    std::optional<CompoundEntry> readEntry(std::uint32_t id) const;

    std::optional<std::uint32_t> nextSector(std::uint32_t sector) const;
    std::optional<std::uint32_t> nextMiniSector(std::uint32_t sector) const;
    std::size_t readSector(std::uint32_t sector, unsigned char* buffer) const;
    std::size_t readMiniSector(std::uint32_t sector, unsigned char* buffer) const;

    const ByteSource& file_;
    bool open_ = false;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectorCount_ = 0;
    std::uint32_t miniStreamCutoff_ = 4096;
    std::uint32_t miniSectorCount_ = 0;
    std::uint32_t firstDirectorySector_ = 0;
    std::uint32_t firstMiniTableSector_ = 0;
    // Sector numbers of the allocation table's sectors, in order; an entry that does not
    // name a sector of the file is kept as is and refused when it is needed.
    std::vector<std::uint32_t> tableSectors_;
    mutable std::vector<std::vector<std::uint32_t>> tableCache_;
    std::unique_ptr<CompoundStream> directory_;
    std::unique_ptr<CompoundStream> miniTable_;
    std::unique_ptr<CompoundStream> miniStream_;
    CompoundEntry root_;
};

} // namespace lw
