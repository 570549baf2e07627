#pragma once

#include <QColor>
#include <initializer_list>

namespace lw {

// Contrast as the web accessibility guidelines define it: relative luminance of the
// linearised sRGB channels, and (lighter + 0.05) / (darker + 0.05).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);

// The colour `amount` of the way from `from` to `to` (0 gives `from`).
QColor mixColours(const QColor& from, const QColor& to, double amount);

// Text drawn on this background: black or white, whichever stands out more.
QColor textColourOn(const QColor& background);

// The colour nearest to `wanted` on the way to `fallback` that reads at `ratio` or more
// against every one of `others`: lets a tinted caption or a dimmed (disabled) caption keep
// as much of its tint as readability allows. `fallback` itself must read on all of them.
QColor readableTone(const QColor& wanted, const QColor& fallback, std::initializer_list<QColor> others, double ratio);

} // namespace lw
