#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "export/output_file.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// The last two bytes that reached the file, or "" while it is empty.
std::string endOnDisk(const std::string& path, off_t& size)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size < 2)
        return {};
    size = info.st_size;
    std::string tail(2, '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t read = ::pread(fd, tail.data(), 2, info.st_size - 2);
    ::close(fd);
    return read == 2 ? tail : std::string();
}

// A line is written in pieces, its CR LF last; whatever the buffer passes on to the file
// before the end ends on a line break, so a process ended at any moment leaves no line cut
// from its CR LF.
TEST(OutputFile, PassesOnlyWholeLinesToTheFileAsItsBufferFills)
{
    TempTree scratch;
    const std::string path = scratch.path("out.txt");
    lw::OutputFile out(path);
    off_t lastSize = 0;
    int flushes = 0;
    for (int i = 0; i < 40000; ++i) {
        out.write("file-" + std::to_string(i));
        out.write(std::string(static_cast<std::size_t>(i % 61), ' '));
        out.endLine();
        off_t size = lastSize;
        const std::string tail = endOnDisk(path, size);
        if (size != lastSize) {
            ++flushes;
            lastSize = size;
            ASSERT_EQ(tail, "\r\n") << "after line " << i;
        }
    }
    out.close();
    EXPECT_GT(flushes, 2);
}

} // namespace
