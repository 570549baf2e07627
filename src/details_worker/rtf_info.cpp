/*
 * Pulls the title, subject, author, keywords and page count out of RTF text and stops there.
 * read() scans the header, noting the code page, until it meets the information group, then hands
 * over to readInfo(), which sends each member to readGroupText() or skipGroup(). They share one
 * position and one brace depth, so each method must leave both just past what it consumed. The
 * code page has to be known before a text is decoded.
 */
#include "rtf_info.h"

#include <cstdint>

#include "details/document/code_page_text.h"
#include "details/utf16_text.h"

namespace lw {
namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One pass over the text: control words, symbols, group marks and plain text, as RTF writes
// them. Only what the information group needs is acted on.
class RtfReader {
public:
    explicit RtfReader(std::string_view text) : text_(text) {}

    std::optional<DocumentFacts> read()
    {
        // The prefix is only checked, not consumed, so the loop below counts its brace and the
        // document group is depth 1.
        if (text_.substr(0, 5) != "{\\rtf")
            return std::nullopt;
        DocumentFacts facts;
        facts.Format = "rtf";
        // The header sets the code page; the information group follows it, before any text.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '{') {
                ++pos_;
                ++depth_;
                // Depth 2 means a direct child of the document group; a deeper \info is passed
                // over like other content.
                if (depth_ == 2 && peekWord() == "info") {
                    readWord();
                    readInfo(facts);
                    return facts;
                }
            } else if (c == '}') {
                ++pos_;
                if (--depth_ <= 0)
                    return facts;
            } else if (c == '\\') {
                const auto [word, parameter] = readWord();
                // Anything outside 1 to 65535 is ignored and the current code page stays; the cast
                // would otherwise cut a larger number.
                if (word == "ansicpg" && parameter && *parameter > 0 && *parameter < 65536)
                    codePage_ = static_cast<std::uint16_t>(*parameter);
            } else {
                ++pos_;
            }
        }
        return facts;
    }

private:
    struct Word {
        std::string_view Name; // a control word, or the one character of a control symbol
        std::optional<std::int64_t> Parameter;
    };

    // Leaves the position alone, so a group that is not the wanted one is still read normally. A
    // control symbol such as \* gives an empty name.
    std::string_view peekWord() const
    {
        std::size_t at = pos_;
        if (at >= text_.size() || text_[at] != '\\')
            return {};
        const std::size_t start = ++at;
        while (at < text_.size() && isLetter(text_[at]))
            ++at;
        return text_.substr(start, at - start);
    }

    // At a backslash: reads the control word or symbol, its parameter and the blank ending it.
    Word readWord()
    {
        ++pos_;
        if (pos_ >= text_.size())
            return {};
        const std::size_t start = pos_;
        // A symbol is one character without a parameter. Taking \{ or \} whole here keeps escaped
        // braces out of the callers' depth count.
        if (!isLetter(text_[pos_])) {
            ++pos_;
            return {text_.substr(start, 1), std::nullopt};
        }
        while (pos_ < text_.size() && isLetter(text_[pos_]))
            ++pos_;
        Word word {text_.substr(start, pos_ - start), std::nullopt};
        const bool negative = pos_ < text_.size() && text_[pos_] == '-';
        std::size_t digits = pos_ + (negative ? 1 : 0);
        std::int64_t value = 0;
        bool any = false;
        // Checking before each digit keeps the value at or below 999999999, so it cannot overflow.
        while (digits < text_.size() && text_[digits] >= '0' && text_[digits] <= '9' && value < 100000000) {
            value = value * 10 + (text_[digits] - '0');
            ++digits;
            any = true;
        }
        if (any) {
            word.Parameter = negative ? -value : value;
            pos_ = digits;
        }
        if (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        return word;
    }

    // Inside {\info: each member group names its property with its first control word.
    void readInfo(DocumentFacts& facts)
    {
        const int infoDepth = depth_;
        while (pos_ < text_.size() && depth_ >= infoDepth) {
            const char c = text_[pos_];
            if (c == '{') {
                ++pos_;
                ++depth_;
                if (pos_ < text_.size() && text_[pos_] == '\\') {
                    const auto [word, parameter] = readWord();
                    std::string* field = word == "title" ? &facts.Title
                        : word == "subject"              ? &facts.Subject
                        : word == "author"               ? &facts.Author
                        : word == "keywords"             ? &facts.Keywords
                                                         : nullptr;
                    if (field) {
                        // A text cut off with the file is no value of the document.
                        if (std::optional<std::string> text = readGroupText())
                            *field = std::move(*text);
                        // readGroupText() has already consumed the closing brace; falling through
                        // to skipGroup() would swallow the remaining members.
                        continue;
                    }
                    if (word == "nofpages" && parameter && *parameter >= 0)
                        facts.PageCount = *parameter;
                }
                skipGroup();
            } else if (c == '}') {
                ++pos_;
                --depth_;
            } else if (c == '\\') {
                readWord();
            } else {
                ++pos_;
            }
        }
    }

    // Passes over the rest of the group just opened, nested groups included.
    void skipGroup()
    {
        // The opening brace is already counted, so the loop ends once the matching brace lowers
        // the depth below this value.
        const int depth = depth_;
        while (pos_ < text_.size() && depth_ >= depth) {
            const char c = text_[pos_];
            if (c == '\\') {
                readWord();
                continue;
            }
            if (c == '{')
                ++depth_;
            else if (c == '}')
                --depth_;
            ++pos_;
        }
    }

    // The text of the group just opened, up to its end; nested groups are left out. Nothing
    // when the file ends inside the group.
    std::optional<std::string> readGroupText()
    {
        const int depth = depth_;
        std::string out;
        std::string pending; // bytes in the document's code page
        int skip = 0; // characters standing in for the last \u
        int charactersPerUnicode = 1;
        char32_t highSurrogate = 0;
        // Bytes are decoded in runs, so a character of several bytes is not split. This must run
        // before anything goes straight to out, or the order of the text would change.
        const auto flush = [&] {
            if (!pending.empty()) {
                out += codePageToUtf8(pending, codePage_);
                pending.clear();
            }
        };
        const auto byte = [&](char b) {
            if (skip > 0) {
                --skip;
                return;
            }
            pending += b;
        };
        while (pos_ < text_.size() && depth_ >= depth) {
            const char c = text_[pos_];
            if (c == '{') {
                ++pos_;
                ++depth_;
                skipGroup();
            } else if (c == '}') {
                ++pos_;
                --depth_;
            } else if (c == '\r' || c == '\n') {
                // Line breaks in the source are not text, and they do not count towards the
                // fallback characters.
                ++pos_;
            } else if (c == '\\') {
                // Handled before readWord(), which would return only the apostrophe and leave the
                // digits as text. \'e9 gives 14 * 16 + 9 = 233.
                if (pos_ + 3 < text_.size() && text_[pos_ + 1] == '\'') {
                    const int high = hexDigit(text_[pos_ + 2]);
                    const int low = hexDigit(text_[pos_ + 3]);
                    pos_ += 4;
                    if (high >= 0 && low >= 0)
                        byte(static_cast<char>(high * 16 + low));
                    continue;
                }
                const auto [word, parameter] = readWord();
                if (word == "\\" || word == "{" || word == "}") {
                    byte(word[0]);
                } else if (word == "~") {
                    flush();
                    if (skip > 0)
                        --skip;
                    else
                        appendUtf8(out, U'\u00A0');
                } else if (word == "tab") {
                    byte('\t');
                } else if (word == "uc" && parameter && *parameter >= 0 && *parameter < 16) {
                    charactersPerUnicode = static_cast<int>(*parameter);
                } else if (word == "u" && parameter) {
                    flush();
                    // Units above 32767 are commonly written as negative 16-bit numbers: -10179 +
                    // 65536 = 55357, which is 0xD83D.
                    const auto unit = static_cast<char32_t>(*parameter < 0 ? *parameter + 65536 : *parameter) & 0xFFFF;
                    if (unit >= 0xD800 && unit < 0xDC00) {
                        highSurrogate = unit;
                    } else if (unit >= 0xDC00 && unit < 0xE000) {
                        // Joins the pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600. A low half without a high one becomes the replacement
                        // character.
                        appendUtf8(out, highSurrogate ? 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00)
                                                      : U'\uFFFD');
                        highSurrogate = 0;
                    } else {
                        appendUtf8(out, unit);
                    }
                    skip = charactersPerUnicode;
                }
            } else {
                ++pos_;
                byte(c);
            }
        }
        // The loop ends at the closing brace or at the end of the text; a depth not yet lowered
        // means the latter.
        if (depth_ >= depth)
            return std::nullopt;
        flush();
        return out;
    }

    // A view only: the caller's text must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::uint16_t codePage_ = 1252;
};

} // namespace

std::optional<DocumentFacts> readRtfInfo(std::string_view text)
{
    return RtfReader(text).read();
}

} // namespace lw
