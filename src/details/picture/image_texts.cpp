/*
 * Formats a picture's size, resolution and exposure numbers as text; the shutter text is a
 * reciprocal passed through the general number format.
 */
#include "details/picture/image_texts.h"

#include <charconv>
#include <cmath>

namespace lw {

std::string formatDimText(std::int32_t width, std::int32_t height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string formatDpiText(std::int32_t dpiX)
{
    return dpiX == 1 ? "300" : std::to_string(dpiX);
}

std::string formatGeneralNumber(double value, std::string_view decimalSeparator)
{
    // to_chars, unlike printf, ignores the C library's locale: the separator is ours to place.
    char buffer[64];
    // Fifteen digits, a sign, a point and an exponent fit well within the 64 bytes, so the result
    // needs no error check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

std::optional<std::string> formatShutterText(double exposureTime, std::string_view decimalSeparator)
{
    if (exposureTime == 0)
        return std::nullopt;
    const double reciprocal = 1 / exposureTime;
    // A tiny exposure such as 1e-310 is not 0, yet its reciprocal overflows to infinity.
    if (!std::isfinite(reciprocal))
        return std::nullopt;
    return formatGeneralNumber(reciprocal, decimalSeparator);
}

} // namespace lw
