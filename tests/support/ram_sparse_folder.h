#pragma once

#include <cstdint>
#include <string>

namespace lw::test {

// A folder under /dev/shm holding `count` sparse files of `size` bytes each (f00, f01 …),
// removed when the test ends. tmpfs takes sparse files up to 2^63 - 1 bytes, which the
// disks under /tmp may not. When the folder or a file cannot be made, failure() says why
// and the test skips.
class RamSparseFolder {
public:
    RamSparseFolder(int count, std::uint64_t size);
    ~RamSparseFolder();
    RamSparseFolder(const RamSparseFolder&) = delete;
    RamSparseFolder& operator=(const RamSparseFolder&) = delete;

    const std::string& root() const { return root_; } // no trailing "/"
    const std::string& failure() const { return failure_; }

private:
    std::string root_;
    std::string failure_;
};

} // namespace lw::test
