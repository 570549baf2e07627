/*
 * Joins a file name to two folders derived from the executable's own and picks the first path that
 * exists, so the order of the list is the order of preference.
 */
#include "platform/private_files.h"

#include <filesystem>
#include <system_error>

#ifndef LISTWRIGHT_PRIVATE_FROM_BIN
#define LISTWRIGHT_PRIVATE_FROM_BIN "../lib/listwright"
#endif

namespace lw {

std::vector<std::string> privateFileCandidates(const std::string& executableFolder, std::string_view fileName)
{
    const std::filesystem::path folder(executableFolder);
    // By default the folder /opt/x/bin gives /opt/x/bin/f, then /opt/x/lib/listwright/f; the ".."
    // is folded in the text alone.
    return {(folder / fileName).lexically_normal().string(),
            (folder / LISTWRIGHT_PRIVATE_FROM_BIN / fileName).lexically_normal().string()};
}

std::string privateFilePath(const std::string& executableFolder, std::string_view fileName)
{
    const std::vector<std::string> candidates = privateFileCandidates(executableFolder, fileName);
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return candidates.back();
}

} // namespace lw
