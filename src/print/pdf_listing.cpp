#include "print/pdf_listing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "print/page_recorder.h"
#include "print/pdf_page_thread.h"

namespace lw {
namespace {

[[noreturn]] void fail(const std::string& path, int error)
{
    throw PdfOutputError(path + ": " + std::strerror(error));
}

// The file being written, removed unless it was put in place.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const std::string& target)
    {
        const auto slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        path_ = folder + "." + name + ".XXXXXX";
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0)
            fail(target, errno);
        // Created like any other output file: readable as the umask allows, not 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    ~TemporaryBeside()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    int fd() const { return fd_; }

    void putInPlace(const std::string& target)
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail(target, errno);
        if (::rename(path_.c_str(), target.c_str()) != 0)
            fail(target, errno);
        path_.clear();
    }

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace

PrintOutcome writeListingPdf(ListingRun& run, const std::string& path, const QPageSize& paper, RunHost& host, TypeNameLookup typeNames,
                             DetailSource details)
{
    TemporaryBeside temporary(path);
    const bool landscape = run.Options.Orientation == PageOrientation::Landscape;
    PdfPageThread pages(temporary.fd(), paper, landscape);
    PageRecorder canvas(PdfPageSink::sheetMetrics(paper, landscape), [&pages](RecordedPage&& page) { pages.add(std::move(page)); });
    const PrintOutcome outcome = layOutListing(run, canvas, host, std::move(typeNames), std::move(details));
    if (outcome == PrintOutcome::Cancelled)
        return outcome;
    canvas.finish();
    if (const std::string error = pages.finish(); !error.empty())
        throw PdfOutputError(path + ": " + error);
    if (::fsync(temporary.fd()) != 0)
        fail(path, errno);
    temporary.putInPlace(path);
    return outcome;
}

} // namespace lw
