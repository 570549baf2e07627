/*
 * Resolves an output path to an open folder and a name in it, by walking the path one part at a
 * time. The constructor keeps a queue of parts still to visit and the descriptor of the folder
 * reached so far; a link puts its target's parts at the front of the queue. Each lookup is
 * relative to that descriptor, so folders already passed are not looked up by path again. The walk
 * ends with a name or with an exception.
 */
#include "platform/output_target.h"

#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/shown_text.h"

namespace lw {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// Empty parts are dropped: "/tmp//a/" gives "tmp" and "a". Leading and trailing slashes are lost
// that way, so the caller checks for them on the string itself.
std::deque<std::string> partsOf(const std::string& path)
{
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            parts.emplace_back(path, start, end - start);
        start = end + 1;
    }
    return parts;
}

bool sharedSticky(const struct stat& folder)
{
    // Both bits are needed: mode 1777 counts, 1775 and 0777 do not.
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether the user writing, or the folder's owner, owns the entry: the only ones a shared
// sticky folder lets replace it.
bool ownedByWriterOrFolderOwner(const struct stat& folder, const struct stat& entry)
{
    return entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

bool onProcFileSystem(int folder)
{
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

} // namespace

OutputTarget::OutputTarget(const std::string& path, const std::string& shown) : shown_(shown)
{
    if (path.empty())
        fail(ENOENT);
    std::deque<std::string> parts = partsOf(path);
    // A path ending in "/" (or "/" itself, ".", "..") names a folder.
    if (path.back() == '/' || parts.empty() || parts.back() == "." || parts.back() == "..")
        fail(EISDIR);
    enter(::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    bool nameFromLink = false; // the name in hand is where a link at the path led
    while (!parts.empty()) {
        std::string part = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty();
        if (part == ".")
            continue;
        if (part == "..") {
            // Since links are replaced by their targets, ".." is the parent of the folder actually
            // reached, as the kernel takes it.
            enter(::openat(folder_, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        struct stat entry {};
        if (::fstatat(folder_, part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only the last part may be missing, as the file still to be made; a missing folder on
            // the way is an error.
            if (errno != ENOENT || !last)
                fail(errno);
            if (nameFromLink)
                refuse(QT_TRANSLATE_NOOP("lw::Output", "the link leads to no file, and none is made through it"));
            name_ = std::move(part);
            return;
        }
        struct stat folderInfo {};
        if (::fstat(folder_, &folderInfo) != 0)
            fail(errno);
        if (S_ISLNK(entry.st_mode)) {
            // The text of such a link need not be a usable path, so the walk stops at the link
            // itself, before the link rules below.
            if (last && onProcFileSystem(folder_)) {
                name_ = std::move(part);
                kernelLink_ = true;
                return;
            }
            // Counted over the whole walk, so a link to itself ends here at the 41st step instead
            // of looping forever.
            if (++links > kMostLinks)
                fail(ELOOP);
            if (sharedSticky(folderInfo) && !ownedByWriterOrFolderOwner(folderInfo, entry))
                refuse(QT_TRANSLATE_NOOP("lw::Output", "a link that another user put in a shared folder (sticky and writable by all) is not followed"));
            // The spare 256 bytes give room for links that report a size of 0.
            std::string target(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : 0) + 256, '\0');
            const ssize_t length = ::readlinkat(folder_, part.c_str(), target.data(), target.size());
            if (length < 0)
                fail(errno);
            target.resize(static_cast<std::size_t>(length));
            if (target.empty())
                fail(ENOENT);
            std::deque<std::string> targetParts = partsOf(target);
            // A link to a folder ("x -> /tmp/") as the path's last part names that folder.
            if (last && (target.back() == '/' || targetParts.empty()))
                fail(EISDIR);
            // With "x" left and a target "../var/l", the queue becomes "..", "var", "l", "x". A
            // relative target continues from the link's own folder, which is still `folder_`; an
            // absolute one restarts at the root.
            parts.insert(parts.begin(), targetParts.begin(), targetParts.end());
            if (target[0] == '/')
                enter(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            // Stays set once the path's last part was a link, however many parts its target adds;
            // a link in the middle of the path does not set it.
            nameFromLink = nameFromLink || last;
            continue;
        }
        if (last) {
            // Other kinds of entry are recorded in `existing_` without this ownership check.
            if ((S_ISREG(entry.st_mode) || S_ISFIFO(entry.st_mode)) && sharedSticky(folderInfo) &&
                !ownedByWriterOrFolderOwner(folderInfo, entry))
                refuse(QT_TRANSLATE_NOOP("lw::Output", "a file that another user keeps in a shared folder (sticky and writable by all) is not written into"));
            name_ = std::move(part);
            existing_ = entry;
            return;
        }
        if (!S_ISDIR(entry.st_mode))
            fail(ENOTDIR);
        // Without following: a link put there since the look is refused, not followed.
        enter(::openat(folder_, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    // Reached when a link's target ends in "." or "..", which leaves no file name.
    fail(EISDIR);
}

OutputTarget::~OutputTarget()
{
    if (folder_ >= 0)
        ::close(folder_);
}

int OutputTarget::releaseFolder()
{
    const int folder = folder_;
    folder_ = -1;
    return folder;
}

void OutputTarget::enter(int folder)
{
    // The old folder is closed only after the new one is open, since the new one is usually opened
    // relative to it.
    if (folder < 0)
        fail(errno);
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = folder;
}

void OutputTarget::fail(int error)
{
    // `error` was copied from errno before the call, so this close cannot change the message.
    if (folder_ >= 0)
        ::close(releaseFolder());
    throw StagedOutputError(shown_ + ": " + std::strerror(error));
}

void OutputTarget::refuse(const char* why)
{
    if (folder_ >= 0)
        ::close(releaseFolder());
    throw StagedOutputError(shown_ + ": " + translate("lw::Output", why));
}

} // namespace lw
