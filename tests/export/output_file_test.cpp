#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "export/export_run.h"
#include "export/output_file.h"
#include "support/listing_fixture.h"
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

// A folder removed while its file was written takes the listing with it: closing says so,
// whether the file was written in place or was to take its place at the end.
TEST(OutputFile, AFolderRemovedDuringTheRunFailsTheClose)
{
    for (const lw::Replacement replacement : {lw::Replacement::AtOnce, lw::Replacement::WhenComplete}) {
        TempTree scratch;
        scratch.folder("gone");
        const std::string path = scratch.path("gone/out.txt");
        lw::OutputFile out(path, {}, replacement);
        out.writeLine("a line");
        ::unlink(path.c_str());
        ASSERT_EQ(::rmdir(scratch.path("gone").c_str()), 0);
        try {
            out.close();
            ADD_FAILURE() << "closed without a failure";
        } catch (const lw::OutputError& error) {
            EXPECT_EQ(std::string(error.what()), path + ": No such file or directory");
        }
    }
}

// The file an export writes, inside the tree it lists, is not listed in itself: neither
// the new one nor, while it is made, the one it replaces.
TEST(OutputFile, AnExportInsideItsTreeLeavesItselfOut)
{
    for (const lw::Replacement replacement : {lw::Replacement::AtOnce, lw::Replacement::WhenComplete}) {
        for (const bool existed : {false, true}) {
            TempTree scratch;
            scratch.file("tree/a.txt", "a");
            const std::string path = scratch.path("tree/listing.txt");
            if (existed)
                scratch.file("tree/listing.txt", "an earlier listing");
            lw::ListingRun run = lw::test::preparedRun(lw::ListingOptions {}, scratch.path("tree"));
            lw::test::ScriptedHost host;
            ASSERT_EQ(lw::runExport(run, path, host, {}, {}, replacement), lw::ExportOutcome::Completed);
            const std::string listing = lw::test::readWholeFile(path);
            EXPECT_EQ(listing.find("listing.txt"), std::string::npos) << listing;
            EXPECT_NE(listing.find("Total: 1 directories;  1 files;  1 bytes"), std::string::npos) << listing;
        }
    }
}

} // namespace
