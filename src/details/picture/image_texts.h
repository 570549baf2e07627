#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// "1600x1200".
std::string formatDimText(std::int32_t width, std::int32_t height);

// The resolution as a whole number. A stated resolution of exactly 1 dot per inch cannot be meant
// literally and is shown as 300.
std::string formatDpiText(std::int32_t dpiX);

// The shortest text of at most 15 significant digits, no thousands separators and no trailing
// zeros, with the locale's decimal separator; exponent form (1e-05) only for magnitudes below
// 1e-4 or from 1e15 on. 2.8 gives "2.8", 250.0 gives "250".
std::string formatGeneralNumber(double value, std::string_view decimalSeparator);

// 1 / exposureTime in the general form ("125" for 0.008). No value for an exposure time of 0,
// which has no reciprocal.
std::optional<std::string> formatShutterText(double exposureTime, std::string_view decimalSeparator);

} // namespace lw
