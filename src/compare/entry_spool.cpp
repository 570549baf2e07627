/*
 * Keeps catalogue entries out of memory, packed one after another in a temporary file, and reads
 * them back by byte range. append() packs an entry into pending_, flush() moves that to the file,
 * and read() unpacks a range into entries that the caller can reuse. read() looks only at the
 * file, so its range must already be flushed, and it must begin and end at entry boundaries. The
 * fields carry no tags: append() and read() have to name them in the same order and with the same
 * widths.
 */
#include "compare/entry_spool.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "compare/catalogue_reader.h"
#include "compare/temporary_file.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

constexpr std::size_t kFlushAt = 1 << 20;

// Which of an entry's facts that a catalogue may lack are there.
enum Present : std::uint8_t {
    // Each fact has its own bit, so they combine in one byte: mode and uid alone give 3.
    kMode = 1,
    kUid = 2,
    kGid = 4,
    kLinks = 8,
    kLinkTarget = 16,
    kDeviceMajor = 32,
    kDeviceMinor = 64,
};

// The message takes its cause from errno, so call it straight after the call that failed.
[[noreturn]] void failed(const char* what)
{
    throw CatalogueError(withArguments(translate("lw::Catalogue", "cannot keep the catalogue's entries in a temporary file: %1: %2"),
                                       {what, std::strerror(errno)}));
}

// The type of the argument sets how many bytes are written, and take() must be given a type of the
// same width.
template <class Number>
void put(std::string& out, Number value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(std::string& out, const std::string& text)
{
    put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

class Cursor {
public:
    // Only points into the caller's bytes, which must stay in place while it is used.
    Cursor(const char* at, const char* end) : at_(at), end_(end) {}
    bool done() const { return at_ >= end_; }

    template <class Number>
    Number take()
    {
        Number value {};
        need(sizeof value);
        // Copied instead of read through a cast pointer, because after a text of any length the
        // number may not be aligned.
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    // Into `value`, whose room is kept for the next entry.
    void text(std::string& value)
    {
        const auto length = take<std::uint32_t>();
        need(length);
        value.assign(at_, length);
        at_ += length;
    }

private:
    void need(std::size_t size) const
    {
        // Compares with what is left instead of advancing at_ first, so no pointer past the end is
        // ever formed.
        if (static_cast<std::size_t>(end_ - at_) < size)
            throw CatalogueError(translate("lw::Catalogue", "the catalogue's kept entries are damaged"));
    }
    const char* at_;
    const char* end_;
};

} // namespace

EntrySpool::~EntrySpool()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// An entry named "a" of type "file", with no optional facts and the last three texts empty, takes
// 1 + 5 + 8 + 8 + 8 + 12 = 42 bytes.
void EntrySpool::append(const CatalogueEntry& entry)
{
    std::uint8_t present = 0;
    present |= entry.mode ? kMode : 0;
    present |= entry.uid ? kUid : 0;
    present |= entry.gid ? kGid : 0;
    present |= entry.links ? kLinks : 0;
    present |= entry.linkTarget ? kLinkTarget : 0;
    present |= entry.deviceMajor ? kDeviceMajor : 0;
    present |= entry.deviceMinor ? kDeviceMinor : 0;
    // Goes first, because the reader needs it to know which of the optional values follow.
    put(pending_, present);
    putText(pending_, entry.name);
    putText(pending_, entry.type);
    put(pending_, entry.size);
    put(pending_, entry.modifiedNs);
    if (entry.mode)
        put(pending_, *entry.mode);
    if (entry.uid)
        put(pending_, *entry.uid);
    if (entry.gid)
        put(pending_, *entry.gid);
    if (entry.links)
        put(pending_, *entry.links);
    if (entry.linkTarget)
        putText(pending_, *entry.linkTarget);
    if (entry.deviceMajor)
        put(pending_, *entry.deviceMajor);
    if (entry.deviceMinor)
        put(pending_, *entry.deviceMinor);
    // These have no presence bit: an empty text is still written, as a length of 0.
    putText(pending_, entry.targetType);
    putText(pending_, entry.sha256);
    putText(pending_, entry.hashNote);
    // Tested only after a whole entry, so pending_ may pass the limit and a flush from here ends
    // at an entry boundary.
    if (pending_.size() >= kFlushAt)
        flush();
}

void EntrySpool::flush()
{
    if (pending_.empty())
        return;
    if (fd_ < 0 && (fd_ = unnamedTemporaryFile()) < 0)
        failed("open");
    const char* data = pending_.data();
    std::size_t size = pending_.size();
    while (size > 0) {
        // written_ moves on with each partial write, so the loop continues where the last one
        // stopped.
        const ssize_t done = ::pwrite(fd_, data, size, static_cast<off_t>(written_));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            failed("write");
        data += done;
        size -= static_cast<std::size_t>(done);
        written_ += static_cast<std::uint64_t>(done);
    }
    pending_.clear();
}

// Returns how many entries were read. `into` grows when needed but is never shortened, so entries
// beyond the returned count are left over from earlier use and must be ignored.
std::size_t EntrySpool::read(std::uint64_t begin, std::uint64_t end, std::vector<CatalogueEntry>& into) const
{
    if (end <= begin)
        return 0;
    // The buffer is a member kept between calls and is changed although read() is const, so two
    // reads of one spool must not overlap in time.
    readBuffer_.resize(static_cast<std::size_t>(end - begin));
    for (std::size_t got = 0; got < readBuffer_.size();) {
        const ssize_t done = ::pread(fd_, readBuffer_.data() + got, readBuffer_.size() - got, static_cast<off_t>(begin + got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            failed("read");
        got += static_cast<std::size_t>(done);
    }
    Cursor cursor(readBuffer_.data(), readBuffer_.data() + readBuffer_.size());
    std::size_t count = 0;
    while (!cursor.done()) {
        if (count == into.size())
            into.emplace_back();
        CatalogueEntry& entry = into[count++];
        const auto present = cursor.take<std::uint8_t>();
        cursor.text(entry.name);
        cursor.text(entry.type);
        entry.size = cursor.take<std::uint64_t>();
        entry.modifiedNs = cursor.take<std::int64_t>();
        // Only the chosen branch runs, so an absent value takes no bytes from the cursor, and
        // nullopt clears what a reused entry held before.
        entry.mode = (present & kMode) ? std::optional(cursor.take<unsigned>()) : std::nullopt;
        entry.uid = (present & kUid) ? std::optional(cursor.take<std::uint64_t>()) : std::nullopt;
        entry.gid = (present & kGid) ? std::optional(cursor.take<std::uint64_t>()) : std::nullopt;
        entry.links = (present & kLinks) ? std::optional(cursor.take<std::uint64_t>()) : std::nullopt;
        if (present & kLinkTarget)
            cursor.text(entry.linkTarget.emplace());
        else
            entry.linkTarget.reset();
        entry.deviceMajor = (present & kDeviceMajor) ? std::optional(cursor.take<std::uint64_t>()) : std::nullopt;
        entry.deviceMinor = (present & kDeviceMinor) ? std::optional(cursor.take<std::uint64_t>()) : std::nullopt;
        cursor.text(entry.targetType);
        cursor.text(entry.sha256);
        cursor.text(entry.hashNote);
    }
    return count;
}

} // namespace lw
