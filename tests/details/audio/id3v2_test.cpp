/*
 * Checks the reading of ID3v2 tags, first from fixture files and then from tags built byte by byte
 * in memory. The frame helpers encode single frames, tagFile() wraps them in a tag header with
 * padding and some audio, and readTag() passes the result to the reader. The outcome has three
 * levels: no value when there are too few bytes for a header, a value with Exists false when there
 * is no tag, and Exists true even when the tag's texts cannot be read.
 */
#include "details/audio/id3v2.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// LW_FIXTURES_DIR has to be defined by the build as a string.
std::string fixture(const char* name)
{
    return std::string(LW_FIXTURES_DIR) + "/mp3/" + name;
}

// The left side is taken by value, so the operands stay unchanged and chains such as header + size
// + content build up from left to right.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Big-endian with seven bits in each byte, the top bit staying clear: 200 becomes 00 00 01 48, as
// 200 = 1 × 128 + 72. Only 28 bits fit, so the size must be below 2^28.
Bytes sevenBitSize(std::uint32_t size)
{
    return {std::uint8_t(size >> 21 & 0x7F), std::uint8_t(size >> 14 & 0x7F), std::uint8_t(size >> 7 & 0x7F), std::uint8_t(size & 0x7F)};
}

// The bytes go in as they are, with no conversion to the named encoding. Letters beyond ASCII
// therefore need encoding 3, given that the literals are UTF-8.
Bytes text(std::uint8_t encoding, const std::string& value)
{
    return Bytes{encoding} + Bytes(value.begin(), value.end());
}

// A version 3 frame: four-letter identifier, big-endian size in whole bytes, two flag bytes,
// content. The size leaves out this 10-byte header. formatFlags is the second flag byte, where
// 0x80 marks compression.
Bytes frameV3(const char* id, const Bytes& content, std::uint8_t formatFlags = 0)
{
    const auto n = static_cast<std::uint32_t>(content.size());
    return Bytes(id, id + 4) + Bytes{std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n), 0, formatFlags} + content;
}

// Differs from a version 3 frame in its size field, which has seven bits to a byte.
Bytes frameV4(const char* id, const Bytes& content)
{
    return Bytes(id, id + 4) + sevenBitSize(static_cast<std::uint32_t>(content.size())) + Bytes{0, 0} + content;
}

// Version 2 has a 6-byte header: three letters, a three-byte size and no flags.
Bytes frameV2(const char* id, const Bytes& content)
{
    const auto n = static_cast<std::uint32_t>(content.size());
    return Bytes(id, id + 3) + Bytes{std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)} + content;
}

// A tag of the given version around the frames, with some padding, followed by a little
// audio so that the tag fits in the file.
Bytes tagFile(std::uint8_t version, const Bytes& frames, std::uint8_t flags = 0)
{
    const Bytes padding(64, 0);
    // The stored size covers frames and padding, but neither the 10-byte tag header nor the audio
    // after the tag.
    const auto size = static_cast<std::uint32_t>(frames.size() + padding.size());
    // The 64 audio bytes also leave room for the 10 bytes that a footer flag adds to the tag's
    // extent, as no footer is written here.
    return Bytes{'I', 'D', '3', version, 0, flags} + sevenBitSize(size) + frames + padding + Bytes(64, 0xAA);
}

std::optional<lw::Id3v2Tag> readTag(const Bytes& bytes)
{
    return lw::readId3v2Tag(lw::MemorySource(bytes.data(), bytes.size()));
}

// A fixture file with the version and texts expected from its tag.
struct FixtureCase {
    const char* file;
    int version;
    const char* title;
    const char* artist;
    const char* album;
};

// The texts eyeD3 and id3v2 -l print for these files (tests/fixtures/mp3/README.md).
TEST(Id3v2, TagsWrittenByRealToolsInEveryEncoding)
{
    const char* greek = "Ελληνικά ♫ 🎵";
    const char* cyrillic = "Дмитрий Ёлкин & Zoÿ";
    const char* japanese = "日本の歌";
    const FixtureCase cases[] = {
        {"tag_id3v2tool_v23_latin1.mp3", 3, "Café Señor", "Zoë Brøndum & Maÿ", "Über Ålborg"},
        {"tag_v23_latin1.mp3", 3, "Café Señor", "Zoë Brøndum & Maÿ", "Über Ålborg"},
        {"tag_v23_utf16.mp3", 3, greek, cyrillic, japanese},
        {"tag_v24_utf16be.mp3", 4, greek, cyrillic, japanese},
        {"tag_v24_utf8.mp3", 4, greek, cyrillic, japanese},
        {"tag_v24_picture.mp3", 4, "Mit Bild", "Zoë Brøndum & Maÿ", "Über Ålborg"}, // after a 40 KB picture frame
    };
    for (const FixtureCase& c : cases) {
        // Names the file in each failure below, as the checks themselves do not.
        SCOPED_TRACE(c.file);
        const std::optional<lw::Id3v2Tag> tag = lw::readId3v2Tag(fixture(c.file));
        ASSERT_TRUE(tag);
        EXPECT_TRUE(tag->Exists);
        EXPECT_EQ(tag->VersionID, c.version);
        EXPECT_EQ(tag->Title, c.title);
        EXPECT_EQ(tag->Artist, c.artist);
        EXPECT_EQ(tag->Album, c.album);
    }

    // The remaining fields are checked on one file only. Its size includes the tag header, and
    // Track is the number before the slash in "3/12".
    const std::optional<lw::Id3v2Tag> tool = lw::readId3v2Tag(fixture("tag_id3v2tool_v23_latin1.mp3"));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->Size, 1936u);
    EXPECT_EQ(tool->Year, "2001");
    EXPECT_EQ(tool->TrackString, "3/12");
    EXPECT_EQ(tool->Track, 3);
    EXPECT_EQ(tool->Comment, "Kurz notiert");
}

TEST(Id3v2, FilesWithoutAUsableTag)
{
    // A readable file without a tag still gives a value; only Exists tells that there is none.
    const std::optional<lw::Id3v2Tag> untagged = lw::readId3v2Tag(fixture("vbr_44k_stereo.mp3"));
    ASSERT_TRUE(untagged);
    EXPECT_FALSE(untagged->Exists);

    // The stored size runs past the end of the file: the tag is there, its texts are not.
    const std::optional<lw::Id3v2Tag> truncated = lw::readId3v2Tag(fixture("truncated_tag.mp3"));
    ASSERT_TRUE(truncated);
    EXPECT_TRUE(truncated->Exists);
    EXPECT_EQ(truncated->VersionID, 4);
    EXPECT_EQ(truncated->Size, 0u);
    EXPECT_EQ(truncated->Title, "");

    EXPECT_FALSE(readTag({'I', 'D', '3', 3, 0, 0, 0, 0, 0})); // fewer than 10 bytes
    // Ten bytes are just enough for a tag header, so this gives a value, unlike the nine above.
    const std::optional<lw::Id3v2Tag> plain = readTag(Bytes(10, 'x'));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Exists);
}

// A file built in memory and the three texts expected from it; an empty string means that the
// field stays empty.
struct TagCase {
    const char* name;
    Bytes file;
    std::string title;
    std::string artist;
    std::string album;
};

TEST(Id3v2, FramesAndFallbacks)
{
    const Bytes utf16Song = {1, 0xFF, 0xFE, 'S', 0, 'o', 0, 'n', 0, 'g', 0};
    const std::string long600(600, 'x');
    // The PRIV frames show that the version decides how a size is read. Taken as whole bytes, 02
    // 2C would be 556 and skip past TALB; taken as seven-bit groups, 01 2C would be 172 and land
    // inside the FF bytes. In the row with a size past the end, the text still comes out as "x"
    // because the zero padding after it ends the string.
    const TagCase cases[] = {
        {"v3 Latin-1", tagFile(3, frameV3("TIT2", text(0, "Song"))), "Song", "", ""},
        {"v3 UTF-16", tagFile(3, frameV3("TIT2", utf16Song)), "Song", "", ""},
        {"v4 UTF-8 artist", tagFile(4, frameV4("TPE1", text(3, "Zoë"))), "", "Zoë", ""},
        {"v2 frames", tagFile(2, frameV2("TT2", text(0, "T")) + frameV2("TP1", text(0, "P")) + frameV2("TAL", text(0, "A"))), "T", "P", "A"},
        {"fallbacks", tagFile(3, frameV3("TIT1", text(0, "Group")) + frameV3("TOPE", text(0, "Orig")) + frameV3("TOAL", text(0, "Old"))), "Group", "Orig", "Old"},
        {"empty title falls back", tagFile(3, frameV3("TIT2", text(0, " ")) + frameV3("TIT1", text(0, "Group"))), "Group", "", ""},
        {"own frame wins over the fallback", tagFile(3, frameV3("TIT1", text(0, "Group")) + frameV3("TIT2", text(0, "Own"))), "Own", "", ""},
        {"a repeated frame replaces", tagFile(3, frameV3("TIT2", text(0, "First")) + frameV3("TIT2", text(0, "Second"))), "Second", "", ""},
        {"unknown encoding is dropped", tagFile(3, frameV3("TIT2", text(4, "Bad")) + frameV3("TIT1", text(0, "Group"))), "Group", "", ""},
        {"compressed frame is ignored", tagFile(3, frameV3("TIT2", text(0, "Zip"), 0x80)), "", "", ""},
        // 300-byte frame: size bytes 00 00 02 2C in version 4, 00 00 01 2C in version 3.
        {"v4 seven-bit frame size", tagFile(4, frameV4("PRIV", Bytes(300, 0xFF)) + frameV4("TALB", text(0, "Album"))), "", "", "Album"},
        {"v3 whole-byte frame size", tagFile(3, frameV3("PRIV", Bytes(300, 0xFF)) + frameV3("TALB", text(0, "Album"))), "", "", "Album"},
        {"long text kept to 499 characters", tagFile(3, frameV3("TIT2", text(0, long600))), long600.substr(0, 499), "", ""},
        // An extended header's first byte is not a letter: the frames after it are not read.
        {"extended header", tagFile(3, Bytes{0, 0, 0, 6, 0, 0, 0, 0, 0, 0} + frameV3("TIT2", text(0, "Song")), 0x40), "", "", ""},
        {"lower-case identifier ends the frames", tagFile(3, frameV3("tIT2", text(0, "a")) + frameV3("TALB", text(0, "b"))), "", "", ""},
        {"frame size past the end", tagFile(3, frameV3("TALB", text(0, "b")) + Bytes{'T', 'I', 'T', '2', 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 'x'}), "x", "", "b"},
        {"unknown version", tagFile(5, frameV3("TIT2", text(0, "Song"))), "", "", ""},
    };
    for (const TagCase& c : cases) {
        const std::optional<lw::Id3v2Tag> tag = readTag(c.file);
        // Exists is expected in every row, even for the unknown version: a tag whose frames are
        // not read still counts as present.
        ASSERT_TRUE(tag) << c.name;
        EXPECT_TRUE(tag->Exists) << c.name;
        EXPECT_EQ(tag->Title, c.title) << c.name;
        EXPECT_EQ(tag->Artist, c.artist) << c.name;
        EXPECT_EQ(tag->Album, c.album) << c.name;
    }
}

TEST(Id3v2, WholeTagSize)
{
    // The frame takes 10 + 1 + 4 = 15 bytes, so the tag is 10 + 15 + 64 = 89 bytes long.
    const Bytes frames = frameV3("TIT2", text(0, "Song"));
    const Bytes file = tagFile(3, frames);
    const std::optional<lw::Id3v2Tag> plain = readTag(file);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Size, 10 + frames.size() + 64);
    // Both functions must agree on where the tag ends.
    EXPECT_EQ(lw::leadingId3v2TagSize(lw::MemorySource(file.data(), file.size())), plain->Size);

    // Flag 0x10 announces a footer, which makes the tag 99 bytes long; the file has 153, so it
    // still fits.
    const std::optional<lw::Id3v2Tag> withFooter = readTag(tagFile(3, frames, 0x10));
    ASSERT_TRUE(withFooter);
    EXPECT_EQ(withFooter->Size, plain->Size + 10);

    Bytes cut = file;
    // At 88 bytes the file is one byte shorter than its tag. That is enough for the size to be
    // reported as 0 and the title to stay empty, although the title's frame is still whole.
    cut.resize(plain->Size - 1);
    const std::optional<lw::Id3v2Tag> tooLong = readTag(cut);
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->Size, 0u);
    EXPECT_EQ(tooLong->Title, "");
    EXPECT_EQ(lw::leadingId3v2TagSize(lw::MemorySource(cut.data(), cut.size())), 0u);
}

} // namespace
