/*
 * Builds and removes folder chains too deep to be named by one path. The builder steps down by
 * descriptor, making each folder relative to its parent, and throws when a step fails; removal is
 * left to a shell command.
 */
#include "support/deep_chain.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/shell_quote.h"

namespace lw::test {

std::string chainFolderName(int level, std::size_t length)
{
    // The added 100000 pads with zeros: level 7 gives "100007", then "00007". Names stay distinct
    // up to level 99999 if length is at least 5.
    std::string name = std::to_string(100000 + level).substr(1);
    name.resize(length, 'd');
    return name;
}

void makeDeepChain(const std::string& root, int levels, std::size_t nameLength, const std::string& content)
{
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0 && level < levels; ++level) {
        const std::string name = chainFolderName(level, nameLength);
        if (::mkdirat(fd, name.c_str(), 0755) != 0)
            break;
        const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        // Only the newest folder stays open, so depth does not use up descriptors.
        fd = child;
        const int file = fd < 0 ? -1 : ::openat(fd, "f.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0 || ::write(file, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            throw std::runtime_error("deep chain file at level " + std::to_string(level));
        ::close(file);
        if (level + 1 == levels) {
            ::close(fd);
            return;
        }
    }
    // Success returns inside the loop, so a failed open or mkdirat ends here, as does a levels of
    // 0.
    throw std::runtime_error("deep chain below " + root);
}

void removeDeepTree(const std::string& root)
{
    // rm works through descriptors and so reaches any depth.
    const std::string command = "rm -rf " + quoted(root);
    if (runShell(command) != 0)
        throw std::runtime_error("could not remove " + root);
}

} // namespace lw::test
