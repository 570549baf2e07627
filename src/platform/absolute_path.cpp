/*
 * Makes paths absolute by text alone, asking the system only for the working folder.
 */
#include "platform/absolute_path.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace lw {

std::optional<std::string> workingFolder()
{
    std::vector<char> cwd(4096);
    while (!::getcwd(cwd.data(), cwd.size())) {
        // Only ERANGE means the buffer was too small; it doubles from 4096 bytes up to 1 MiB, and
        // other errors end the search at once.
        if (errno != ERANGE || cwd.size() >= (1u << 20))
            return std::nullopt;
        cwd.resize(cwd.size() * 2);
    }
    return std::string(cwd.data());
}

std::optional<std::string> absolutePath(const std::string& argument)
{
    std::string path = argument;
    // An empty argument counts as relative and gives the working folder itself.
    if (path.empty() || path[0] != '/') {
        const std::optional<std::string> working = workingFolder();
        if (!working)
            return std::nullopt;
        path = *working + "/" + path;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string part = path.substr(start, slash - start);
        if (part == "..") {
            // At the root there is nothing to drop, so "/a/../../b" becomes "/b".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string result;
    for (const auto& part : parts)
        result += "/" + part;
    // No parts left means the root, which the loop would leave as an empty text.
    return result.empty() ? "/" : result;
}

} // namespace lw
