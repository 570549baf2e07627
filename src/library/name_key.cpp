#include "library/name_key.h"

#include "details/utf16_text.h"
#include "platform/wildcard_mask.h"

namespace lw {
namespace {

// Where the folding put a lone surrogate for a byte that is no UTF-8.
bool standsForStrayByte(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

std::string nameSearchKey(std::string_view name)
{
    thread_local std::u32string folded;
    foldForMatching(name, folded);
    std::string key;
    key.reserve(name.size());
    // appendUtf8 writes the lone surrogates that stand for stray bytes as U+FFFD.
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
