#include "app/translation_lookup.h"

#include <filesystem>
#include <system_error>

#ifndef LISTWRIGHT_DATA_FROM_BIN
#define LISTWRIGHT_DATA_FROM_BIN "../share/listwright"
#endif

namespace lw {

std::optional<std::string> findTranslations(const std::string& executableFolder)
{
    // Found relative to the executable, as the manual is, so that a relocated package keeps its languages.
    const std::filesystem::path folder(executableFolder);
    for (const auto& candidate : {folder / "translations", folder / LISTWRIGHT_DATA_FROM_BIN / "translations"}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

} // namespace lw
