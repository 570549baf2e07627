#include "print/text_fit.h"

#include <vector>

#include "platform/text_layout.h"

namespace lw {
namespace {

constexpr std::size_t kRestCharacters = 1000;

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

} // namespace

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
