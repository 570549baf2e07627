#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

// A failure to create or write the export file, with the system's description of it.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The export file: created (or replaced) at once, written through one large buffer, and
// closed explicitly so a failing last write is reported. Lines end in CR LF. The path "-",
// /dev/stdout, /dev/stderr or /dev/fd/N writes through the descriptor it names.
class OutputFile {
public:
    // Opening can wait, for a FIFO's reader: when `stopRequested` answers true after a signal
    // broke the wait, the file stays unopened (see isOpen) and nothing is thrown.
    explicit OutputFile(const std::string& path, const std::function<bool()>& stopRequested = {}); // throws OutputError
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
    void close(); // throws OutputError

private:
    static constexpr std::size_t kCapacity = 256 * 1024;
    // Passes on the buffer up to its last line break and keeps the line begun: a process
    // ended between two writes never leaves a line cut from its CR LF.
    void flushWholeLines();
    void flushBuffer();
    void writeOut(std::string_view bytes);

    std::string path_;
    std::string buffer_;
    int fd_ = -1;
};

} // namespace lw
