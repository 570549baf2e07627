#include "app/manual_lookup.h"

#include <filesystem>
#include <system_error>

#ifndef LISTWRIGHT_DATA_FROM_BIN
#define LISTWRIGHT_DATA_FROM_BIN "../share/listwright"
#endif

namespace lw {

std::string executableFolder()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : executable.parent_path().string();
}

std::optional<std::string> findManual(const std::string& executableFolder)
{
    // The installed data folder is found relative to the executable, so a package relocated
    // under another prefix (or unpacked into a DESTDIR) still finds its own manual.
    const std::filesystem::path folder(executableFolder);
    for (const auto& candidate : {folder / kManualName, folder / LISTWRIGHT_DATA_FROM_BIN / kManualName}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

} // namespace lw
