#pragma once

namespace lw {

// Where the information windows send the user.
inline constexpr const char* kMakerName = "Quillon Software";
inline constexpr const char* kMakerSite = "https://www.quillon.example/listwright/";
inline constexpr const char* kMakerEmail = "listwright@quillon.example";
inline constexpr const char* kHelpUpdatePage = "https://www.quillon.example/listwright/manual/";

} // namespace lw
