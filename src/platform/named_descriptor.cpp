/*
 * Maps output paths that stand for an already open descriptor to its number by comparing text
 * alone. Whether the descriptor is open is not checked here.
 */
#include "platform/named_descriptor.h"

#include <charconv>
#include <unistd.h>

namespace lw {
namespace {

std::optional<int> descriptorNumber(std::string_view digits)
{
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number: "/dev/fd/3" gives 3, while "/dev/fd/3x" and "/dev/fd/" give
    // nothing.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 0)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<int> namedDescriptor(std::string_view path)
{
    if (path == "-" || path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.starts_with(folder))
            return descriptorNumber(path.substr(folder.size()));
    }
    return std::nullopt;
}

} // namespace lw
