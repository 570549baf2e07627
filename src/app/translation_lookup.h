#pragma once

#include <optional>
#include <string>

namespace lw {

// The folder of the window's translations (listwright_<language>.qm): "translations" beside
// the executable (the build folder), else in the data folder of the installation the
// executable belongs to. Nothing when neither exists: the window then stays in English.
std::optional<std::string> findTranslations(const std::string& executableFolder);

} // namespace lw
