#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "platform/staged_output.h"

namespace lw {

// A failure to create or write the export file, with the system's description of it.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The export file, written through one large buffer and closed explicitly so a failing last
// write is reported. Lines end in CR LF. A regular file is replaced at once, or with
// Replacement::WhenComplete only by close() (platform/staged_output.h, which also keeps the
// path from leading through another user's link). The path "-", /dev/stdout, /dev/stderr or
// /dev/fd/N writes through the descriptor it names.
//
// A target that is no regular file can keep the export waiting: a FIFO for its reader to
// come, a pipe or FIFO for its reader to take what it holds. Neither wait blocks: it asks
// `stopRequested` at least every 50 ms (a signal ends the wait at once). Once that answers
// true the target is given up: a file not yet open stays so (isOpen() false, nothing is
// thrown), and an open one takes no more bytes (abandoned()), so a cancel is acted on even
// while a reader holds the export up.
class OutputFile {
public:
    explicit OutputFile(const std::string& path, std::function<bool()> stopRequested = {},
                        Replacement replacement = Replacement::AtOnce); // throws OutputError
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view text)
    {
        if (buffer_.size() + text.size() > kCapacity)
            flushWholeLines();
        buffer_.append(text);
    }
    void endLine() { write("\r\n"); }
    void writeLine(std::string_view text)
    {
        write(text);
        endLine();
    }

    bool isOpen() const { return fd_ >= 0; }
    // Whether a stop came while a write waited: what was not written by then is dropped.
    bool abandoned() const { return abandoned_; }
    // Completes the file: what is buffered is written, a staged file takes its place.
    void close(); // throws OutputError
    // Ends a run that did not complete: a file replaced at once keeps what was written (the
    // buffer up to its last whole line included), a staged one disappears. Throws OutputError.
    void closeUnfinished();
    // The files a listing into this output leaves out of itself (StagedOutput::files).
    const std::vector<FileIdentity>& files() const;

private:
    static constexpr std::size_t kCapacity = 256 * 1024;
    static constexpr int kStopCheckMilliseconds = 50;
    // Passes on the buffer up to its last line break and keeps the line begun: a process
    // ended between two writes never leaves a line cut from its CR LF.
    void flushWholeLines();
    void flushBuffer();
    void writeOut(std::string_view bytes);
    bool stopped() const;
    bool keepsWhatIsWritten() const;
    // Waits until the target takes bytes or a stop is asked for (false).
    bool waitUntilWritable();

    std::string path_;
    std::string buffer_;
    std::function<bool()> stopRequested_;
    std::unique_ptr<StagedOutput> target_;
    int fd_ = -1;
    bool waits_ = false;         // no regular file: a write may have to wait
    bool ownsNonBlocking_ = false; // opened here without blocking (a descriptor handed in keeps its mode)
    bool abandoned_ = false;
};

} // namespace lw
