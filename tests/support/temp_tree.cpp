/*
 * Builds a throwaway folder under /tmp and fills it with files, links and sparse files at paths
 * relative to its root. Where a method takes a time, it sets it as its last step, because writing
 * content would move it to the present. Refused links, truncations and time stamps throw, while
 * the destructor ignores errors so that cleaning up cannot throw.
 */
#include "support/temp_tree.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace lw::test {
namespace fs = std::filesystem;

namespace {

void setTimes(const std::string& path, std::time_t modified)
{
    // Access and modification time get the same value. AT_SYMLINK_NOFOLLOW stamps a symbolic link
    // itself; without it the target would be stamped, and a dangling link would fail.
    timespec times[2] = {{modified, 0}, {modified, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("utimensat " + path);
}

} // namespace

TempTree::TempTree()
{
    // Always the same length, so golden listings padded around the path stay comparable.
    std::string pattern = "/tmp/lw-tree-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    // mkdtemp has by now written the chosen name over the X's in pattern.
    root_ = pattern;
}

TempTree::~TempTree()
{
    std::error_code ignored;
    fs::permissions(root_, fs::perms::all, ignored);
    // Tests may leave folders closed to their owner. The iterator enters a folder only when it is
    // advanced, so the rights given back in the loop come in time for it and for remove_all.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Symbolic links are left out because changing permissions follows them, perhaps to a
        // target outside the tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root_, ignored);
}

void TempTree::folder(const std::string& relative)
{
    fs::create_directories(path(relative));
}

void TempTree::file(const std::string& relative, const std::string& content, std::time_t modified, unsigned mode)
{
    const std::string full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    {
        // The inner block closes the stream first; a flush after setTimes would change the
        // modification time again.
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out << content;
    }
    ::chmod(full.c_str(), mode);
    setTimes(full, modified);
}

void TempTree::symlink(const std::string& relative, const std::string& target, std::time_t modified)
{
    const std::string full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    if (::symlink(target.c_str(), full.c_str()) != 0)
        throw std::runtime_error("symlink " + full);
    setTimes(full, modified);
}

void TempTree::hardLink(const std::string& relative, const std::string& existing)
{
    const std::string full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    if (::link(path(existing).c_str(), full.c_str()) != 0)
        throw std::runtime_error("link " + full);
}

void TempTree::copy(const std::string& relative, const std::string& source)
{
    const std::string full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    // Replaces an earlier file of that name and, unlike the file method, sets no time.
    fs::copy_file(source, full, fs::copy_options::overwrite_existing);
}

void TempTree::sparseFile(const std::string& relative, std::uint64_t size, std::time_t modified)
{
    const std::string full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Extending with ftruncate writes no data, so a huge size takes hardly any disk space where
    // the file system supports sparse files.
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
        throw std::runtime_error("sparse file " + full);
    ::close(fd);
    setTimes(full, modified);
}

std::time_t TempTree::localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t {};
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out whether summer time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::string readWholeFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string numbered(const std::string& prefix, long long number, const std::string& suffix)
{
    return std::string(prefix).append(std::to_string(number)).append(suffix);
}

} // namespace lw::test
