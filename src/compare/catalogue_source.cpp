/*
 * Gives the catalogue reader one descriptor from which it reads uncompressed bytes. The
 * constructor opens and inspects the input: a regular file without the gzip mark is used directly,
 * a folder is refused, and other input goes through copyStream into a temporary file. A stop
 * request ends that copy without an exception, so stopped() has to be asked before the descriptor
 * is read. Failures are thrown as CatalogueError.
 */
#include "compare/catalogue_source.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "compare/catalogue_reader.h"
#include "compare/temporary_file.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

constexpr int kWaitMilliseconds = 50;
constexpr std::size_t kChunk = 1 << 16;

std::string systemMessage(int error)
{
    return std::strerror(error);
}

bool isGzip(const unsigned char* bytes, std::size_t size)
{
    // The size is tested first, so a file of no or one byte counts as uncompressed and no unread
    // byte is looked at.
    return size >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

void writeAll(int fd, const unsigned char* data, std::size_t size)
{
    // A write may take only a part: after 40000 of 65536 bytes, the next round offers the
    // remaining 25536.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot keep the catalogue while it is read: %1"), {systemMessage(errno)}));
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace

CatalogueSource::CatalogueSource(const std::string& path, const std::function<bool()>& stopRequested)
{
    int from = -1;
    if (path == "-") {
        // Works on a duplicate, so closing it later leaves the process's standard input open.
        from = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    } else {
        // Without O_NONBLOCK, opening a FIFO waits for a writer, and no signal handler that
        // returns ends that wait.
        from = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }
    if (from < 0)
        throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot open the catalogue: %1"), {systemMessage(errno)}));
    struct stat info {};
    if (::fstat(from, &info) != 0) {
        // close() may change errno, so the reason is saved first.
        const int error = errno;
        ::close(from);
        throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot open the catalogue: %1"), {systemMessage(error)}));
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(from);
        throw CatalogueError(translate("lw::Catalogue", "the catalogue is a folder"));
    }
    if (S_ISREG(info.st_mode)) {
        unsigned char magic[2] {};
        // pread leaves the file position alone, so the two bytes are still there for whoever reads
        // the descriptor next.
        const ssize_t got = ::pread(from, magic, sizeof magic, 0);
        if (got < 0) {
            const int error = errno;
            ::close(from);
            throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot read the catalogue: %1"), {systemMessage(error)}));
        }
        // A plain file becomes the source itself. The non-blocking flag was wanted only for the
        // open and is taken off again.
        if (!isGzip(magic, static_cast<std::size_t>(got))) {
            ::fcntl(from, F_SETFL, ::fcntl(from, F_GETFL) & ~O_NONBLOCK);
            fd_ = from;
            return;
        }
    }
    try {
        copyStream(from, stopRequested);
    } catch (...) {
        ::close(from);
        // The destructor does not run for an object whose constructor throws, so the temporary
        // file has to be closed here.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        throw;
    }
    ::close(from);
}

CatalogueSource::~CatalogueSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void CatalogueSource::copyStream(int from, const std::function<bool()>& stopRequested)
{
    fd_ = unnamedTemporaryFile();
    if (fd_ < 0)
        throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot make a temporary file for the catalogue: %1"), {systemMessage(errno)}));
    // Standard input may be a blocking descriptor shared with others: it is polled, not
    // switched to non-blocking.
    std::vector<unsigned char> input(kChunk), output(kChunk);
    z_stream inflater {};
    // `inflating` turns true only once inflateInit2 has succeeded, so the cleanup calls inflateEnd
    // just for a stream that was set up, whether the function returns or throws.
    bool inflating = false, decided = false, sawData = false;
    struct Cleanup {
        z_stream& stream;
        bool& active;
        ~Cleanup()
        {
            if (active)
                inflateEnd(&stream);
        }
    } cleanup {inflater, inflating};

    const auto keep = [&](const unsigned char* data, std::size_t size) {
        // Uncompressed and plain bytes both pass through here, so the test of the first byte sees
        // the catalogue's own text. Empty output is skipped first, as inflate may use up input
        // such as a header without producing a byte.
        if (size == 0)
            return;
        // A device of endless bytes would fill the disk: a catalogue begins with its run line.
        if (!sawData && data[0] != '{')
            throw CatalogueError(translate("lw::Catalogue", "line 1: this is no listwright catalogue"));
        sawData = true;
        writeAll(fd_, data, size);
    };
    for (;;) {
        if (stopRequested && stopRequested()) {
            stopped_ = true;
            return;
        }
        pollfd waiting {from, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, kWaitMilliseconds);
        if (ready < 0 && errno != EINTR)
            throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot read the catalogue: %1"), {systemMessage(errno)}));
        // A timeout or an interrupted wait leads back to the stop question at the top of the loop.
        if (ready <= 0)
            continue;
        const ssize_t got = ::read(from, input.data(), input.size());
        if (got < 0) {
            // Another process sharing the input may have taken the bytes between poll and read;
            // that is a reason to wait again, not an error.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot read the catalogue: %1"), {systemMessage(errno)}));
        }
        if (got == 0)
            break;
        std::size_t size = static_cast<std::size_t>(got);
        // Only the first bytes decide. A later chunk that happens to begin with the gzip mark is
        // treated like the ones before it.
        if (!decided) {
            decided = true;
            if (isGzip(input.data(), size)) {
                // 15 + 32: a gzip or zlib header, found by itself.
                if (inflateInit2(&inflater, 15 + 32) != Z_OK)
                    throw CatalogueError(translate("lw::Catalogue", "cannot uncompress the catalogue"));
                inflating = true;
            }
        }
        if (!inflating) {
            keep(input.data(), size);
            continue;
        }
        inflater.next_in = input.data();
        inflater.avail_in = static_cast<uInt>(size);
        // One chunk of input can fill the output buffer many times, so each round empties it. At
        // the end of a member, inflateReset keeps next_in and avail_in, and the next member is
        // read from the byte that follows. Z_BUF_ERROR means only that no progress was possible,
        // so it is not taken for damage.
        while (inflater.avail_in > 0) {
            inflater.next_out = output.data();
            inflater.avail_out = static_cast<uInt>(output.size());
            const int result = inflate(&inflater, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                throw CatalogueError(withArguments(translate("lw::Catalogue", "the compressed catalogue is damaged: %1"), {inflater.msg ? inflater.msg : "bad data"}));
            keep(output.data(), output.size() - inflater.avail_out);
            // gzip files may hold several members one after the other, as cat makes them.
            if (result == Z_STREAM_END)
                inflateReset(&inflater);
            else if (result == Z_BUF_ERROR && inflater.avail_out != 0)
                break;
        }
        // Output that did not fit the buffer while no input was left.
        for (;;) {
            // No input is left here, so inflate can only hand out what it still holds. A round
            // that produces nothing ends the loop.
            inflater.next_out = output.data();
            inflater.avail_out = static_cast<uInt>(output.size());
            const int result = inflate(&inflater, Z_NO_FLUSH);
            const std::size_t produced = output.size() - inflater.avail_out;
            keep(output.data(), produced);
            if (result == Z_STREAM_END)
                inflateReset(&inflater);
            if (produced == 0 || (result != Z_OK && result != Z_STREAM_END))
                break;
        }
    }
    // Writing left the file position at the end, while the reader starts from the current
    // position. A stopped copy returns earlier and is not rewound.
    if (::lseek(fd_, 0, SEEK_SET) != 0)
        throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot read back the catalogue: %1"), {systemMessage(errno)}));
}

} // namespace lw
