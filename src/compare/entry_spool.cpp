#include "compare/entry_spool.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "compare/catalogue_reader.h"
#include "compare/temporary_file.h"

namespace lw {
namespace {

constexpr std::size_t kFlushAt = 1 << 20;

// Which of an entry's facts that a catalogue may lack are there.
enum Present : std::uint8_t {
    kMode = 1,
    kUid = 2,
    kGid = 4,
    kLinks = 8,
    kLinkTarget = 16,
    kDeviceMajor = 32,
    kDeviceMinor = 64,
};

[[noreturn]] void failed(const char* what)
{
    throw CatalogueError(std::string("cannot keep the catalogue's entries in a temporary file: ") + what + ": "
                         + std::strerror(errno));
}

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
    Cursor(const char* at, const char* end) : at_(at), end_(end) {}
    bool done() const { return at_ >= end_; }

    template <class Number>
    Number take()
    {
        Number value {};
        need(sizeof value);
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text()
    {
        const auto length = take<std::uint32_t>();
        need(length);
        std::string value(at_, length);
        at_ += length;
        return value;
    }

private:
    void need(std::size_t size) const
    {
        if (static_cast<std::size_t>(end_ - at_) < size)
            throw CatalogueError("the catalogue's kept entries are damaged");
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
    putText(pending_, entry.targetType);
    putText(pending_, entry.sha256);
    putText(pending_, entry.hashNote);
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

std::vector<CatalogueEntry> EntrySpool::read(std::uint64_t begin, std::uint64_t end) const
{
    std::vector<CatalogueEntry> entries;
    if (end <= begin)
        return entries;
    std::string bytes(static_cast<std::size_t>(end - begin), '\0');
    for (std::size_t got = 0; got < bytes.size();) {
        const ssize_t done = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(begin + got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            failed("read");
        got += static_cast<std::size_t>(done);
    }
    Cursor cursor(bytes.data(), bytes.data() + bytes.size());
    while (!cursor.done()) {
        CatalogueEntry& entry = entries.emplace_back();
        const auto present = cursor.take<std::uint8_t>();
        entry.name = cursor.text();
        entry.type = cursor.text();
        entry.size = cursor.take<std::uint64_t>();
        entry.modifiedNs = cursor.take<std::int64_t>();
        if (present & kMode)
            entry.mode = cursor.take<unsigned>();
        if (present & kUid)
            entry.uid = cursor.take<std::uint64_t>();
        if (present & kGid)
            entry.gid = cursor.take<std::uint64_t>();
        if (present & kLinks)
            entry.links = cursor.take<std::uint64_t>();
        if (present & kLinkTarget)
            entry.linkTarget = cursor.text();
        if (present & kDeviceMajor)
            entry.deviceMajor = cursor.take<std::uint64_t>();
        if (present & kDeviceMinor)
            entry.deviceMinor = cursor.take<std::uint64_t>();
        entry.targetType = cursor.text();
        entry.sha256 = cursor.text();
        entry.hashNote = cursor.text();
    }
    return entries;
}

} // namespace lw
