/*
 * Does the colour arithmetic that keeps text readable: luminance gives contrast, and contrast
 * decides between black and white or how far one colour is mixed towards another. The functions
 * keep no state and ignore alpha.
 */
#include "ui/skins/skin_colours.h"

#include <algorithm>
#include <cmath>

namespace lw {
namespace {

// Undoes the sRGB curve for one channel of 0 to 255, giving 0 to 1.
double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    return 0.2126 * linearChannel(colour.red()) + 0.7152 * linearChannel(colour.green()) + 0.0722 * linearChannel(colour.blue());
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Black on white gives 1.05 / 0.05 = 21, equal colours give 1; the order of the arguments does
    // not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor mixColours(const QColor& from, const QColor& to, double amount)
{
    // Halfway from 0 to 255 is 127.5, rounded to 128. Outside 0 to 1, `amount` can push a channel
    // out of range and make the colour invalid.
    const auto channel = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor textColourOn(const QColor& background)
{
    return contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readableTone(const QColor& wanted, const QColor& fallback, std::initializer_list<QColor> others, double ratio)
{
    // Twenty steps are finer than the eye tells apart on a caption; the last is `fallback`.
    for (int step = 0; step <= 20; ++step) {
        const QColor tone = mixColours(wanted, fallback, step / 20.0);
        if (std::all_of(others.begin(), others.end(), [&](const QColor& other) { return contrastRatio(tone, other) >= ratio; }))
            return tone;
    }
    // Reached only when `fallback` itself misses the ratio.
    return fallback;
}

} // namespace lw
