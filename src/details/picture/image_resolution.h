#pragma once

#include <cstdint>
#include <optional>

namespace lw {

// The resolution reported for a picture that states none (GIF, TGA, ICO, a JPEG or PNG without
// density, a density that is only an aspect ratio): the 72 dots per inch that ImageMagick and
// most viewers assume as well, so the detail line agrees with what those tools show.
inline constexpr std::int32_t kUnstatedDpi = 72;

enum class ResolutionUnit { None, Inch, Centimetre, Metre };

// Dots per inch rounded to the nearest whole number (3779 per metre is 96, 118 per centimetre
// is 300). No value for a unit of None (an aspect ratio, not a density) or a value that is not
// positive or does not fit.
std::optional<std::int32_t> dotsPerInch(double value, ResolutionUnit unit);

} // namespace lw
