/*
 * Matches file names against one mask by comparing case-folded code points. The constructor folds
 * the mask once and prepares a shortened pattern for masks ending in ".*" or "."; matches() folds
 * the name the same way, tries the full pattern first and the shortened one only for names without
 * a dot.
 */
#include "platform/wildcard_mask.h"

#include <QChar>

#include "platform/text_layout.h"

namespace lw {
namespace {

char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (length == 1)
        return lead < 0x80 ? lead : 0xDC00u | lead; // stray byte: a lone surrogate, never a real character
    // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return value;
}

bool globMatch(const std::u32string& pattern, const std::u32string& name)
{
    std::size_t p = 0, n = 0;
    std::size_t starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            // Only the latest "*" is retried, taking one more character each time: with "*ab" and
            // "aab", the mismatch at the second "a" sends the pattern back to its "a" and the name
            // to index 1.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool endsWith(const std::u32string& text, std::u32string_view tail)
{
    return text.size() >= tail.size() && std::u32string_view(text).substr(text.size() - tail.size()) == tail;
}

} // namespace

void foldForMatching(std::string_view text, std::u32string& out)
{
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8SequenceLength(text, pos);
        char32_t c = decodeAt(text, pos, length);
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
        } else if (c < 0xD800 || c > 0xDFFF) {
            // Surrogate values are passed over, so what decodeAt gives for a stray byte stays
            // unchanged.
            c = QChar::toCaseFolded(c);
        }
        out += c;
        pos += length;
    }
}

WildcardMask::WildcardMask(std::string_view mask)
{
    foldForMatching(mask, pattern_);
    if (endsWith(pattern_, U".*")) {
        endsWithDotStar_ = true;
        withoutDotStar_ = pattern_.substr(0, pattern_.size() - 2);
    } else if (endsWith(pattern_, U".") && !endsWith(pattern_, U"..")) {
        endsWithDot_ = true;
        withoutDot_ = pattern_.substr(0, pattern_.size() - 1);
    }
    matchesEverything_ = pattern_ == U"*" || pattern_ == U"*.*";
}

bool WildcardMask::matches(std::string_view name) const
{
    if (matchesEverything_)
        return true;
    // Keeps its memory from one name to the next; each thread has its own, so concurrent calls do
    // not share it.
    thread_local std::u32string folded;
    foldForMatching(name, folded);
    if (globMatch(pattern_, folded))
        return true;
    const bool hasDot = folded.find(U'.') != std::u32string::npos;
    // "read*.*" finds "readme" here, through "read*".
    if (endsWithDotStar_ && !hasDot)
        return globMatch(withoutDotStar_, folded);
    if (endsWithDot_ && !hasDot)
        return globMatch(withoutDot_, folded);
    return false;
}

} // namespace lw
