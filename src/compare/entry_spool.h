#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compare/catalogue_entry.h"

namespace lw {

// The catalogue's file entries as they were read once, kept in a compact binary form in an
// unnamed temporary file: a folder's files are read back from there when the comparison
// wants them, without parsing their JSON again, and memory holds no more than a buffer.
class EntrySpool {
public:
    EntrySpool() = default;
    ~EntrySpool();
    EntrySpool(const EntrySpool&) = delete;
    EntrySpool& operator=(const EntrySpool&) = delete;

    // Throws CatalogueError when the temporary file cannot be written or read.
    void append(const CatalogueEntry& entry);
    // Where the next entry will begin.
    std::uint64_t size() const { return written_ + pending_.size(); }
    // Writes out what is held; before any read.
    void flush();
    // The entries appended between two sizes, into the first entries of `into` (which grows
    // as needed and keeps its entries' room for the next read); returns how many.
    std::size_t read(std::uint64_t begin, std::uint64_t end, std::vector<CatalogueEntry>& into) const;

private:
    int fd_ = -1;
    std::uint64_t written_ = 0;
    std::string pending_;
    mutable std::string readBuffer_; // kept from read to read
};

} // namespace lw
