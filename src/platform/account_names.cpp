/*
 * Resolves user and group numbers to names through the system's reentrant lookups and remembers
 * each answer, including the lack of one. Both methods insert an empty entry, fill it only when it
 * is new, and return a pointer into their map.
 */
#include "platform/account_names.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace lw {
namespace {

// Runs a reentrant lookup (getpwuid_r, getgrgid_r) with a buffer that grows until the
// entry fits; the entry's name, or nothing where there is no such entry.
template <typename Entry, typename Lookup, typename NameOf>
std::optional<std::string> lookUp(int sizeHint, Lookup lookup, NameOf nameOf)
{
    const long hinted = ::sysconf(sizeHint);
    // sysconf gives -1 when it has no size to suggest; 1024 bytes then serve as the start.
    std::vector<char> buffer(hinted > 0 ? static_cast<std::size_t>(hinted) : 1024);
    while (true) {
        Entry entry {};
        Entry* found = nullptr;
        const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit. Doubling ends once the buffer holds 1 MiB; a further
        // ERANGE then counts as no name.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr)
            return std::nullopt;
        // The name points into the local buffer, so it is copied before the buffer is freed.
        return std::string(nameOf(*found));
    }
}

} // namespace

const std::string* AccountNames::user(std::uint32_t uid)
{
    auto [at, added] = users_.try_emplace(uid);
    if (added) {
        at->second = lookUp<struct passwd>(
            _SC_GETPW_R_SIZE_MAX,
            [uid](struct passwd* entry, char* buffer, std::size_t size, struct passwd** found) {
                return ::getpwuid_r(uid, entry, buffer, size, found);
            },
            [](const struct passwd& entry) { return entry.pw_name; });
    }
    // The pointer stays valid while further numbers are added, since unordered_map does not move
    // its elements when it rehashes.
    return at->second ? &*at->second : nullptr;
}

const std::string* AccountNames::group(std::uint32_t gid)
{
    auto [at, added] = groups_.try_emplace(gid);
    if (added) {
        at->second = lookUp<struct group>(
            _SC_GETGR_R_SIZE_MAX,
            [gid](struct group* entry, char* buffer, std::size_t size, struct group** found) {
                return ::getgrgid_r(gid, entry, buffer, size, found);
            },
            [](const struct group& entry) { return entry.gr_name; });
    }
    return at->second ? &*at->second : nullptr;
}

} // namespace lw
