#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lw {

inline constexpr std::string_view kManualName = "TABULIST.html";

// The folder of the running executable (from /proc/self/exe), so the lookup works before
// any Qt application object exists.
std::string executableFolder();

// The manual Help > Contents opens: beside the executable (the build folder, or a copy kept
// together in one folder), else in the data folder of the installation the executable
// belongs to. Nothing when neither holds it.
std::optional<std::string> findManual(const std::string& executableFolder);

} // namespace lw
