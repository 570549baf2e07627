#pragma once

#include <string>

#include "print/canvas.h"

namespace lw {

// The longest leading part of `text`, in whole characters, that is at most `maxWidth` wide
// in the canvas's current font: what is left after removing characters from the end one
// at a time until it fits.
std::string fitToWidth(Canvas& canvas, const std::string& text, int maxWidth);

// A text too wide for one line: the part that fits, and what follows it, at most 1000
// characters.
struct WrappedText {
    std::string first;
    std::string rest;
};
WrappedText wrapAtWidth(Canvas& canvas, const std::string& text, int maxWidth);

} // namespace lw
