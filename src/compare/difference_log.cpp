/*
 * Sorts report lines by key with an external merge sort. add() gathers lines in memory, and
 * flush() writes them as one sorted run to a temporary file whenever they reach the limit. Reading
 * goes straight through memory if no run was written; otherwise the remaining lines become the
 * last run and a priority queue merges the runs through one RunCursor each. The order of the runs
 * in runs_ is the order in which their lines came, which is what settles equal keys.
 */
#include "compare/difference_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <queue>
#include <stdexcept>
#include <unistd.h>

#include "compare/temporary_file.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

constexpr std::size_t kReadBuffer = 1 << 16;

// Reads errno, so it has to be called before anything else can change it.
[[noreturn]] void failed(const char* what)
{
    throw std::runtime_error(withArguments(translate("lw::Compare", "cannot keep the report's lines in a temporary file: %1: %2"),
                                           {what, std::strerror(errno)}));
}

// Four bytes in the machine's own order are enough, as the same process reads them back.
void appendLength(std::string& out, std::size_t length)
{
    const auto value = static_cast<std::uint32_t>(length);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// One sorted run being read back, a buffer at a time.
class RunCursor {
public:
    // Each cursor keeps its own offset and reads with pread, so many can share one descriptor
    // without moving each other's position.
    RunCursor(int fd, std::uint64_t begin, std::uint64_t end) : fd_(fd), next_(begin), end_(end) {}

    // The next line's three parts; false at the run's end.
    bool advance()
    {
        // A record is three lengths, then key, JSON and text without separators. A key of 1 byte,
        // JSON of 20 and no text take 12 + 21 = 33 bytes.
        std::uint32_t lengths[3];
        if (!take(reinterpret_cast<char*>(lengths), sizeof lengths))
            return false;
        key.resize(lengths[0]);
        json.resize(lengths[1]);
        text.resize(lengths[2]);
        return take(key.data(), key.size()) && take(json.data(), json.size()) && take(text.data(), text.size());
    }

    // The current line, overwritten by the next advance().
    std::string key, json, text;

private:
    // Copies piece by piece, so a value may straddle two buffers or be longer than one.
    bool take(char* out, std::size_t size)
    {
        while (size > 0) {
            if (at_ == buffer_.size()) {
                if (next_ >= end_)
                    return false;
                // Bounded by the run's end, so a cursor never reads into the next run: 150000
                // bytes are asked for as 65536, 65536 and 18928.
                buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadBuffer, end_ - next_)));
                const ssize_t got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(next_));
                if (got <= 0)
                    failed("read");
                // pread may give less than asked; the buffer is cut to what came, and the next
                // read goes on from there.
                buffer_.resize(static_cast<std::size_t>(got));
                next_ += static_cast<std::uint64_t>(got);
                at_ = 0;
            }
            const std::size_t part = std::min(size, buffer_.size() - at_);
            std::memcpy(out, buffer_.data() + at_, part);
            at_ += part;
            out += part;
            size -= part;
        }
        return true;
    }

    int fd_;
    std::uint64_t next_, end_;
    std::string buffer_;
    std::size_t at_ = 0;
};

} // namespace

DifferenceLog::DifferenceLog(std::size_t bytesInMemory) : bytesInMemory_(bytesInMemory) {}

DifferenceLog::~DifferenceLog()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void DifferenceLog::add(std::string_view key, std::string_view json, std::string_view text)
{
    // Comparing with the last line alone is enough, since lines are in order when each
    // neighbouring pair is. Input that comes sorted is then never sorted again.
    if (!lines_.empty() && key < lines_.back().key)
        sorted_ = false;
    lines_.push_back({std::string(key), std::string(json), std::string(text)});
    // The size of Line itself is counted too, so that many very short lines still reach the limit.
    held_ += key.size() + json.size() + text.size() + sizeof(Line);
    if (held_ >= bytesInMemory_)
        flush();
}

void DifferenceLog::flush()
{
    if (lines_.empty())
        return;
    if (!sorted_)
        std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    // The file is made at the first flush, so a log that stays below the limit needs none unless
    // flush() is reached.
    if (fd_ < 0 && (fd_ = unnamedTemporaryFile()) < 0)
        failed("open");
    std::string block;
    // run.end doubles as the write position. fileSize_ and runs_ change only once the whole run is
    // written, so a write that throws leaves no partial run listed.
    Run run {fileSize_, fileSize_};
    const auto write = [&] {
        const char* data = block.data();
        std::size_t size = block.size();
        while (size > 0) {
            const ssize_t written = ::pwrite(fd_, data, size, static_cast<off_t>(run.end));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                failed("write");
            data += written;
            size -= static_cast<std::size_t>(written);
            run.end += static_cast<std::uint64_t>(written);
        }
        block.clear();
    };
    for (const Line& line : lines_) {
        appendLength(block, line.key.size());
        appendLength(block, line.json.size());
        appendLength(block, line.text.size());
        block += line.key;
        block += line.json;
        block += line.text;
        if (block.size() >= kReadBuffer)
            write();
    }
    write();
    fileSize_ = run.end;
    runs_.push_back(run);
    lines_.clear();
    lines_.shrink_to_fit();
    held_ = 0;
    sorted_ = true;
}

void DifferenceLog::forEachJson(const std::function<void(std::string_view)>& take)
{
    forEach(true, take);
}

void DifferenceLog::forEachText(const std::function<void(std::string_view)>& take)
{
    forEach(false, take);
}

void DifferenceLog::forEach(bool json, const std::function<void(std::string_view)>& take)
{
    if (runs_.empty()) {
        if (!sorted_) {
            std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
            sorted_ = true;
        }
        for (const Line& line : lines_) {
            const std::string& part = json ? line.json : line.text;
            if (!part.empty())
                take(part);
        }
        return;
    }
    // Puts the lines still in memory into a run, so the merge has a single kind of source. A
    // second reading finds nothing left to flush and merges the same runs again.
    flush();
    std::vector<RunCursor> cursors;
    cursors.reserve(runs_.size());
    for (const Run& run : runs_)
        cursors.emplace_back(fd_, run.begin, run.end);
    // Equal keys come from the earlier run first: the order in which they came.
    const auto later = [&cursors](std::size_t a, std::size_t b) {
        // priority_queue puts its greatest element on top, so the test is reversed to bring out
        // the smallest key. With "b" in run 0 and "a" in run 1, run 1 goes first; with "a" in
        // both, run 0 does.
        const int order = cursors[a].key.compare(cursors[b].key);
        return order != 0 ? order > 0 : a > b;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> next(later);
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        if (cursors[i].advance())
            next.push(i);
    }
    while (!next.empty()) {
        // The index leaves the queue before its cursor advances, because changing a key that is
        // still queued would break the queue's order. `part` refers into the cursor, so it is
        // given out before advance() too.
        const std::size_t i = next.top();
        next.pop();
        const std::string& part = json ? cursors[i].json : cursors[i].text;
        if (!part.empty())
            take(part);
        if (cursors[i].advance())
            next.push(i);
    }
}

} // namespace lw
