#pragma once

#include <string>
#include <vector>

#include "print/canvas.h"

namespace lw {

// The longest leading part of `text`, in whole characters, that is at most `maxWidth` wide
// in the canvas's current font: what is left after removing characters from the end one
// at a time until it fits.
std::string fitToWidth(Canvas& canvas, const std::string& text, int maxWidth);

// `text` where it fits in `maxWidth`; else its longest leading part that fits with "…"
// after it, so that a reader sees it was cut.
std::string fitWithMark(Canvas& canvas, const std::string& text, int maxWidth);

// `text` where it fits in `maxWidth`; else "…" and its longest trailing part that fits
// after the mark: for paths, whose end tells most.
std::string fitFromLeft(Canvas& canvas, const std::string& text, int maxWidth);

// A text too wide for one line: the part that fits, and what follows it, at most 1000
// characters.
struct WrappedText {
    std::string first;
    std::string rest;
};
WrappedText wrapAtWidth(Canvas& canvas, const std::string& text, int maxWidth);

// Where a text that goes on over several lines may be broken.
enum class BreakAt {
    AnyCharacter, // names and paths: after the last character that fits
    Blanks,       // sentences: after the last word that fits, a word too long for a line as names are
};

// `text` over as many lines as it needs, each at most `maxWidth` wide in the canvas's
// current font, nothing left out; a character wider than the whole width takes a line of
// its own. An empty text is one empty line.
std::vector<std::string> wrapLines(Canvas& canvas, const std::string& text, int maxWidth, BreakAt breakAt);

// Which end of a text goes when it has to be shortened.
enum class CutAt {
    End,   // texts read from their start
    Start, // paths, whose end tells most
};

// `prefix` + `text` + `suffix` wrapped as wrapLines does, on at most `maxLines` lines (at
// least one): whole where it fits, else with as much of `text` as fits and "…" where the
// rest was cut.
std::vector<std::string> wrapWithin(Canvas& canvas, const std::string& prefix, const std::string& text, const std::string& suffix,
                                    int maxWidth, BreakAt breakAt, std::size_t maxLines, CutAt cutAt);

} // namespace lw
