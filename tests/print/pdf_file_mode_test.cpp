#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

#include "print/pdf_listing.h"
#include "support/gui_application.h"
#include "support/listing_fixture.h"
#include "support/temp_tree.h"

// Stand-ins for the C library's umask and fchmod in this test program, which the PDF
// writer linked into it calls instead: they count the umask calls and can make fchmod
// fail, as it does on a file system that keeps no modes.
namespace {
std::atomic<int> umaskCalls {0};
std::atomic<bool> fchmodFails {false};
} // namespace

extern "C" mode_t umask(mode_t mask)
{
    ++umaskCalls;
    static const auto real = reinterpret_cast<mode_t (*)(mode_t)>(::dlsym(RTLD_NEXT, "umask"));
    return real(mask);
}

extern "C" int fchmod(int fd, mode_t mode)
{
    if (fchmodFails) {
        errno = EPERM;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int, mode_t)>(::dlsym(RTLD_NEXT, "fchmod"));
    return real(fd, mode);
}

namespace {

using lw::test::TempTree;

mode_t modeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The process umask is shared by every thread: flipping it to read it lets a file created
// meanwhile elsewhere come out with the wrong mode. And a mode the new file could not be
// given must not reach the target.
TEST(PdfFileMode, TheUmaskIsLeftAloneAndAModeThatCannotBeSetIsKeptAnotherWay)
{
    lw::test::guiApplication();
    TempTree scratch;
    scratch.file("tree/a.txt", "a");
    scratch.file("out/listing.pdf", "old", TempTree::defaultTime(), 0640);
    scratch.file("out/new-place/.keep");
    const std::string target = scratch.path("out/listing.pdf");
    lw::test::ScriptedHost host;

    umaskCalls = 0;
    fchmodFails = true;
    lw::ListingRun run = lw::test::preparedRun(lw::ListingOptions {}, scratch.path("tree"));
    EXPECT_EQ(lw::writeListingPdf(run, target, QPageSize(QPageSize::Letter), host), lw::PrintOutcome::Completed);
    lw::ListingRun second = lw::test::preparedRun(lw::ListingOptions {}, scratch.path("tree"));
    lw::writeListingPdf(second, scratch.path("out/new-place/new.pdf"), QPageSize(QPageSize::Letter), host);
    fchmodFails = false;

    EXPECT_EQ(umaskCalls, 0);
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(lw::test::readWholeFile(target).substr(0, 5), "%PDF-");
    // A new file gets the mode any new file gets: 0666 less the umask, applied by the kernel.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(scratch.path("out/new-place/new.pdf")), 0666u & ~mask);
}

} // namespace
