/*
 * Converts a density in a given unit to whole dots per inch, refusing what has no usable result.
 */
#include "details/picture/image_resolution.h"

#include <cmath>
#include <limits>

namespace lw {

std::optional<std::int32_t> dotsPerInch(double value, ResolutionUnit unit)
{
    double perInch;
    switch (unit) {
    case ResolutionUnit::Inch: perInch = value; break;
    case ResolutionUnit::Centimetre: perInch = value * 2.54; break;
    case ResolutionUnit::Metre: perInch = value * 0.0254; break;
    default: return std::nullopt;
    }
    const double rounded = std::round(perInch);
    // Written as a negation so that NaN fails too. The test follows rounding: 0.5 becomes 1 and
    // passes, 0.4 becomes 0 and is refused.
    if (!(rounded >= 1) || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

} // namespace lw
