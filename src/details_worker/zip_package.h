#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct zip;

namespace lw {

// A ZIP container read with libzip, from an open file (the file itself stays the caller's).
// Members are read whole into memory, each up to a limit of inflated bytes, so that a member
// that inflates without end (a ZIP bomb) is refused rather than read.
class ZipPackage {
public:
    explicit ZipPackage(int fileDescriptor);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Whether the file is a ZIP container libzip can read.
    bool isOpen() const { return archive_ != nullptr; }
    bool has(const std::string& name) const;

    // The inflated bytes of the member `name`; nothing when it is missing, encrypted, broken,
    // or larger than `limit` bytes once inflated.
    std::optional<std::string> member(const std::string& name, std::size_t limit) const;

private:
    zip* archive_ = nullptr;
};

} // namespace lw
