#include "print/text_fit.h"

#include <algorithm>
#include <vector>

#include "platform/text_layout.h"

namespace lw {
namespace {

constexpr std::size_t kRestCharacters = 1000;
constexpr const char* kCutMark = "\u2026";

// Byte length of the longest fitting prefix. Widths grow with every added character, so
// a binary search over the character boundaries finds the same cut as removing one
// character at a time, in a handful of measures even for a path thousands of bytes long.
std::size_t fittingLength(Canvas& canvas, const std::string& text, int maxWidth)
{
    if (canvas.textWidth(text) <= maxWidth)
        return text.size();
    std::vector<std::size_t> ends; // ends[k]: byte length of the first k+1 characters
    for (std::size_t pos = 0; pos < text.size();) {
        pos += utf8SequenceLength(text, pos);
        ends.push_back(pos);
    }
    std::size_t low = 0;               // characters known to fit
    std::size_t high = ends.size() - 1; // the whole text does not fit
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (canvas.textWidth(text.substr(0, ends[mid - 1])) <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return low == 0 ? 0 : ends[low - 1];
}

// Where the line that starts `text` ends when it may be broken at blanks only: after the
// last blank within the part that fits, or where it fits when it holds no blank.
std::size_t cutAtBlank(const std::string& text, std::size_t fitting)
{
    if (fitting >= text.size() || text[fitting] == ' ')
        return fitting;
    const auto blank = text.rfind(' ', fitting);
    return blank == std::string::npos || blank == 0 ? fitting : blank;
}

} // namespace

std::vector<std::string> wrapLines(Canvas& canvas, const std::string& text, int maxWidth, BreakAt breakAt)
{
    std::vector<std::string> lines;
    if (text.empty())
        return {std::string()};
    std::string_view rest = text;
    do {
        const std::string piece(rest);
        std::size_t cut = fittingLength(canvas, piece, maxWidth);
        if (breakAt == BreakAt::Blanks)
            cut = cutAtBlank(piece, cut);
        if (cut == 0)
            cut = utf8SequenceLength(piece, 0);
        std::string_view line = rest.substr(0, cut);
        rest.remove_prefix(cut);
        if (breakAt == BreakAt::Blanks && !rest.empty()) {
            // The blanks where a line breaks belong to neither line.
            while (!line.empty() && line.back() == ' ')
                line.remove_suffix(1);
            while (!rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
        }
        lines.emplace_back(line);
    } while (!rest.empty());
    return lines;
}

std::vector<std::string> wrapWithin(Canvas& canvas, const std::string& prefix, const std::string& text, const std::string& suffix,
                                    int maxWidth, BreakAt breakAt, std::size_t maxLines, CutAt cutAt)
{
    maxLines = std::max<std::size_t>(maxLines, 1);
    std::vector<std::string> whole = wrapLines(canvas, prefix + text + suffix, maxWidth, breakAt);
    if (whole.size() <= maxLines)
        return whole;
    std::vector<std::size_t> starts; // byte offset of each character
    for (std::size_t pos = 0; pos < text.size(); pos += utf8SequenceLength(text, pos))
        starts.push_back(pos);
    if (starts.empty()) {
        whole.resize(maxLines);
        return whole;
    }
    const auto keeping = [&](std::size_t characters) {
        if (cutAt == CutAt::End)
            return prefix + text.substr(0, characters < starts.size() ? starts[characters] : text.size()) + kCutMark + suffix;
        return prefix + kCutMark + text.substr(starts[starts.size() - characters]) + suffix;
    };
    // More characters never take fewer lines: the most that fit are found by halving.
    std::size_t low = 0;
    std::size_t high = starts.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (wrapLines(canvas, keeping(mid), maxWidth, breakAt).size() <= maxLines)
            low = mid;
        else
            high = mid - 1;
    }
    std::vector<std::string> lines = wrapLines(canvas, keeping(low), maxWidth, breakAt);
    lines.resize(std::min(lines.size(), maxLines));
    return lines;
}

std::string fitWithMark(Canvas& canvas, const std::string& text, int maxWidth)
{
    if (canvas.textWidth(text) <= maxWidth)
        return text;
    return wrapWithin(canvas, {}, text, {}, maxWidth, BreakAt::AnyCharacter, 1, CutAt::End).front();
}

std::string fitFromLeft(Canvas& canvas, const std::string& text, int maxWidth)
{
    if (canvas.textWidth(text) <= maxWidth)
        return text;
    return wrapWithin(canvas, {}, text, {}, maxWidth, BreakAt::AnyCharacter, 1, CutAt::Start).front();
}

std::string fitToWidth(Canvas& canvas, const std::string& text, int maxWidth)
{
    return text.substr(0, fittingLength(canvas, text, maxWidth));
}

WrappedText wrapAtWidth(Canvas& canvas, const std::string& text, int maxWidth)
{
    const std::size_t cut = fittingLength(canvas, text, maxWidth);
    return {text.substr(0, cut), std::string(leadingCharacters(std::string_view(text).substr(cut), kRestCharacters))};
}

} // namespace lw
