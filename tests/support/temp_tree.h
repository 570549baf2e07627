#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace lw::test {

// A scratch folder tree with fixed times and modes, removed when the test ends.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; } // no trailing "/"
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    // Folders on the way are made as needed. The time is local, seconds included.
    void file(const std::string& relative, const std::string& content = "", std::time_t modified = defaultTime(),
              unsigned mode = 0644);
    void sparseFile(const std::string& relative, std::uint64_t size, std::time_t modified = defaultTime());
    void folder(const std::string& relative);
    // A symbolic link holding `target` as given (relative targets count from the link's
    // folder); the time is the link's own.
    void symlink(const std::string& relative, const std::string& target, std::time_t modified = defaultTime());
    // A second name for an existing file of the tree.
    void hardLink(const std::string& relative, const std::string& existing);
    // A copy of a file from outside the tree, e.g. a fixture.
    void copy(const std::string& relative, const std::string& source);

    static std::time_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::time_t defaultTime() { return localTime(2024, 3, 14, 14, 5, 0); }

private:
    std::string root_;
};

std::string readWholeFile(const std::string& path);

// A name in a numbered series: prefix, number, suffix ("f" 12 ".txt" gives "f12.txt"). Built
// by appending: GCC 12 warns falsely (-Wrestrict) where a literal is put before a temporary
// string in a loop.
std::string numbered(const std::string& prefix, long long number, const std::string& suffix = "");

} // namespace lw::test
