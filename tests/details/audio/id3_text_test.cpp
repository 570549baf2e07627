/*
 * Checks that ID3 text in each of the four encodings, numbered 0 to 3, comes out as UTF-8, and how
 * many bytes a string takes up. decodeFrameText gets the encoding as the first byte of the
 * content, while decodeId3String gets it as a separate argument and also reports the bytes
 * consumed, terminator included.
 */
#include "details/audio/id3_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One frame content and the UTF-8 text expected from it; the name identifies the row in a failure
// message.
struct TextCase {
    const char* name;
    Bytes content; // encoding byte first, as in a frame
    std::string text;
};

TEST(Id3Text, FrameTextsInEveryEncodingBecomeUtf8)
{
    // The surrogate bytes 3C D8 B5 DF are the units D83C and DFB5, which combine to U+1F3B5. A low
    // surrogate with no partner becomes U+FFFD, but a character cut off by the end of the content
    // is dropped without a replacement.
    const TextCase cases[] = {
        {"Latin-1", {0, 'C', 'a', 'f', 0xE9}, "Café"},
        {"Latin-1 ends at its terminator", {0, 'A', 0, 'B'}, "A"},
        {"UTF-16, little-endian mark", {1, 0xFF, 0xFE, 'S', 0, 'o', 0, 'n', 0, 'g', 0}, "Song"},
        {"UTF-16, big-endian mark", {1, 0xFE, 0xFF, 0, 'S', 0, 'o', 0, 'n', 0, 'g'}, "Song"},
        {"UTF-16 without a mark is little-endian", {1, 'O', 0, 'k', 0}, "Ok"},
        // Units whose low byte is FF are text, not marks: ÿ (U+00FF) and ӿ (U+04FF).
        {"UTF-16, units ending in FF", {1, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0x04, 'x', 0}, "ÿӿx"},
        {"UTF-16, a mark later in the text stays", {1, 0xFF, 0xFE, 'a', 0, 0xFF, 0xFE}, "a\uFEFF"},
        {"UTF-16, surrogate pair", {1, 0xFF, 0xFE, 0x3C, 0xD8, 0xB5, 0xDF}, "🎵"},
        {"UTF-16, lone low surrogate", {1, 0xFF, 0xFE, 0xB5, 0xDF, 'a', 0}, "\uFFFDa"},
        {"UTF-16, pair torn by the end", {1, 0xFF, 0xFE, 'a', 0, 0x3C, 0xD8}, "a"},
        {"UTF-16, odd last byte", {1, 0xFF, 0xFE, 'a', 0, 'b'}, "a"},
        {"UTF-16, terminator", {1, 0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, "a"},
        {"UTF-16BE", {2, 0x04, 0x14, 0x04, 0x30}, "Да"},
        {"UTF-16BE with a mark", {2, 0xFE, 0xFF, 0x04, 0x14}, "Д"},
        {"UTF-8", {3, 0xE6, 0x97, 0xA5, 'x'}, "日x"},
        {"UTF-8 with a mark", {3, 0xEF, 0xBB, 0xBF, 'x'}, "x"},
        {"UTF-8 sequence torn by the end", {3, 'x', 0xE6, 0x97}, "x"},
        {"unknown encoding", {4, 'x'}, ""},
        {"blanks and controls trimmed", {0, ' ', '\t', 'a', ' ', 'b', '\r', ' '}, "a b"},
        {"encoding byte alone", {0}, ""},
        {"nothing", {}, ""},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const TextCase& c : cases)
        EXPECT_EQ(lw::decodeFrameText(c.content), c.text) << c.name;
}

TEST(Id3Text, ConsumedCountsTheTerminatorOfEachEncoding)
{
    const Bytes latin = {'a', 'b', 0, 'c'};
    EXPECT_EQ(lw::decodeId3String(0, latin).consumed, 3u);
    // Byte-order mark, one letter and a two-byte terminator: 2 + 2 + 2 = 6. The last letter is
    // left unread.
    const Bytes wide = {0xFF, 0xFE, 'a', 0, 0, 0, 'c', 0};
    EXPECT_EQ(lw::decodeId3String(1, wide).consumed, 6u);
    // With no terminator, the string takes all the bytes there are.
    const Bytes unterminated = {'a', 'b'};
    EXPECT_EQ(lw::decodeId3String(3, unterminated).consumed, 2u);
}

} // namespace
