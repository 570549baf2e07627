#include "library/name_key.h"

#include "platform/wildcard_mask.h"

namespace lw {
namespace {

// Where the folding put a lone surrogate for a byte that is no UTF-8.
bool standsForStrayByte(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (standsForStrayByte(c) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string nameSearchKey(std::string_view name)
{
    thread_local std::u32string folded;
    foldForMatching(name, folded);
    std::string key;
    key.reserve(name.size());
    for (const char32_t c : folded)
        appendUtf8(key, c);
    return key;
}

std::vector<std::string> maskLiteralRuns(std::string_view mask, std::size_t shortest)
{
    std::u32string folded;
    foldForMatching(mask, folded);
    if (folded.ends_with(U".*"))
        folded.resize(folded.size() - 2);
    else if (folded.ends_with(U".") && !folded.ends_with(U".."))
        folded.resize(folded.size() - 1);
    std::vector<std::string> runs;
    std::u32string run;
    const auto endRun = [&] {
        if (run.size() >= shortest) {
            std::string text;
            for (const char32_t c : run)
                appendUtf8(text, c);
            runs.push_back(std::move(text));
        }
        run.clear();
    };
    for (const char32_t c : folded) {
        // A stray byte shows as U+FFFD in the keys, as every other stray byte does: no
        // substring of the key stands for it alone.
        if (c == U'*' || c == U'?' || standsForStrayByte(c))
            endRun();
        else
            run += c;
    }
    endRun();
    return runs;
}

} // namespace lw
