/*
 * Composes property set streams byte by byte, reads them with readSummaryPropertySet and checks
 * the fields and the outcome. Small makers such as text and count produce typed values,
 * propertySet lays them out behind a header and a table, and read returns the outcome together
 * with whatever fields were filled. The tests cover the conversion of text from its code page, the
 * assignment of identifiers to fields, values of the wrong type, and streams that are cut or
 * patched.
 */
#include "details/document/summary_property_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using lw::DocDateTime;
using lw::DocumentSummary;

// One table entry with its value. The offset is missing here because propertySet works it out from
// the order of the properties.
struct Property {
    std::uint32_t id;
    std::uint32_t type;
    std::string value; // the bytes after the 4-byte type
};

// The braces build the string from four characters, so zero bytes are kept. The shift binds
// tighter than &, so v >> 8 & 0xFF is the second byte.
std::string le32(std::uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

std::string le64(std::uint64_t v) { return le32(std::uint32_t(v)) + le32(std::uint32_t(v >> 32)); }

// Identifier 1 with a 16-bit value padded to four bytes: 1252 is 0x04E4 and is stored as E4 04 00
// 00.
Property codePage(std::uint16_t page) { return {1, 2, std::string{char(page & 0xFF), char(page >> 8), 0, 0}}; }
// The length counts the bytes exactly as given. No terminating zero is added, so callers that want
// one include it: "T\0" is written with length 2.
Property text(std::uint32_t id, const std::string& bytes) { return {id, 30, le32(std::uint32_t(bytes.size())) + bytes}; }
// Here the length counts 16-bit units, not bytes. A character such as the emoji takes two of them,
// so "Отчёт 😀" has length 8 and fills 16 bytes.
Property wideText(std::uint32_t id, const std::u16string& units)
{
    std::string bytes = le32(std::uint32_t(units.size()));
    for (char16_t u : units)
        bytes += std::string{char(u & 0xFF), char(u >> 8)};
    return {id, 31, bytes};
}
Property count(std::uint32_t id, std::uint32_t value) { return {id, 3, le32(value)}; }
// Ticks are 100 ns, counted from 1601 for a date; the edit time uses the same type for a duration.
Property fileTime(std::uint32_t id, std::uint64_t ticks) { return {id, 64, le64(ticks)}; }

// A property set stream as the summary stream holds it: header, one section pointer,
// the section with its table, then the values in table order.
std::string propertySet(const std::vector<Property>& properties)
{
    // The explicit length is needed because the identifier contains a zero byte, at which a plain
    // literal would end.
    const std::string formatId("\xE0\x85\x9F\xF2\xF9\x4F\x68\x10\xAB\x91\x08\x00\x2B\x27\xB3\xD9", 16);
    // The parts add up to 28 bytes, the format identifier brings them to 44 and the section offset
    // to 48. That is why the offset written is 48: the section follows directly.
    std::string stream = std::string("\xFE\xFF\x00\x00", 4) + le32(0x00020006) + std::string(16, '\0') + le32(1) +
                         formatId + le32(48);
    std::string table;
    std::string values;
    // Offsets in the table count from the start of the section: 8 bytes for its size and count,
    // then 8 for each table entry. Three properties give 32, which is byte 80 of the stream.
    const std::size_t valuesStart = 8 + 8 * properties.size();
    for (const Property& p : properties) {
        // The offset is taken before the value is appended, so it points at the value's type.
        table += le32(p.id) + le32(std::uint32_t(valuesStart + values.size()));
        values += le32(p.type) + p.value;
        // Rounds up to a multiple of four, so the next value starts aligned: type, length and
        // "Title\0" make 14 bytes and become 16.
        values.resize((values.size() + 3) / 4 * 4, '\0');
    }
    return stream + le32(std::uint32_t(valuesStart + values.size())) + le32(std::uint32_t(properties.size())) + table +
           values;
}

// The fields are returned even when ok is false, because the damage tests check what was stored
// before the failure.
struct ReadResult {
    bool ok;
    DocumentSummary info;
};

ReadResult read(const std::string& stream)
{
    lw::MemorySource source(stream.data(), stream.size());
    ReadResult result{false, {}};
    result.ok = lw::readSummaryPropertySet(source, result.info);
    return result;
}

struct CodePageCase {
    const char* label;
    std::vector<Property> properties;
    std::string title;
};

class SummaryCodePages : public testing::TestWithParam<CodePageCase> {};

TEST_P(SummaryCodePages, ConvertTitleToUtf8)
{
    ReadResult result = read(propertySet(GetParam().properties));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.info.Title, GetParam().title);
}

// Lengths are passed to std::string so that zeros inside the literals survive. Under code page
// 1200 the eight-bit text holds little-endian UTF-16: 1E 04 is U+041E, the letter "О". Bytes that
// cannot be converted become U+FFFD and do not make the read fail.
INSTANTIATE_TEST_SUITE_P(
    , SummaryCodePages,
    testing::Values(
        CodePageCase{"Windows1252", {codePage(1252), text(2, std::string("M\xFCller \x80\0", 9))}, "Müller €"},
        CodePageCase{"Windows1251", {codePage(1251), text(2, std::string("\xCE\xF2\xF7\xB8\xF2\0", 6))}, "Отчёт"},
        // 65001 does not fit a signed 16-bit value: it is stored as E9 FD.
        CodePageCase{"Utf8", {codePage(65001), text(2, std::string("Отчёт\0", 11))}, "Отчёт"},
        CodePageCase{"ShiftJis", {codePage(932), text(2, std::string("\x93\xFA\x96\x7B\0", 5))}, "日本"},
        CodePageCase{"Utf16InEightBitText",
                     {codePage(1200), text(2, std::string("\x1E\x04\x42\x04\x00\x00", 6))},
                     "От"},
        CodePageCase{"WideText", {codePage(1252), wideText(2, u"Отчёт 😀\0")}, "Отчёт 😀"},
        // The code page entry may follow the texts in the table.
        CodePageCase{"CodePageLast", {text(2, std::string("\xCE\xF2\0", 3)), codePage(1251)}, "От"},
        CodePageCase{"NoCodePageIsWindows1252", {text(2, std::string("\x80\0", 2))}, "€"},
        CodePageCase{"UnknownCodePageIsWindows1252", {codePage(12345), text(2, std::string("\x80\xFC\0", 3))}, "€ü"},
        CodePageCase{"UndefinedByteIsReplaced", {codePage(1252), text(2, std::string("a\x81z\0", 4))}, "a\uFFFDz"},
        CodePageCase{"BrokenUtf8IsReplaced", {codePage(65001), text(2, std::string("a\xD0", 2))}, "a\uFFFD"},
        CodePageCase{"TextEndsAtFirstZero", {codePage(1252), text(2, std::string("Ab\0cd\0", 6))}, "Ab"},
        CodePageCase{"TextWithoutZero", {codePage(1252), text(2, "Draft")}, "Draft"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SummaryPropertySet, FillsEveryFieldByIdentifier)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 2023-05-14 09:30:13 UTC; DOS form keeps even seconds.
    const std::uint64_t may14 = (1684056613ull + 11644473600ull) * 10000000ull;
    // 11644473600 is the number of seconds from 1601 to 1970.
    const std::uint64_t in1970 = 11644473600ull * 10000000ull;
    ReadResult result = read(propertySet({
        codePage(1252), text(2, std::string("T\0", 2)), text(3, std::string("S\0", 2)), text(4, std::string("A\0", 2)),
        text(5, std::string("K\0", 2)), text(6, std::string("C\0", 2)), text(7, std::string("Normal.dot\0", 11)),
        text(8, std::string("L\0", 2)), text(9, std::string("7\0", 2)),
        fileTime(10, 754ull * 10000000ull + 9999999), fileTime(11, 0), fileTime(12, may14), fileTime(13, in1970),
        count(14, 3), count(15, 0xFFFFFFFF), count(16, 1234),
        text(18, std::string("LibreOffice\0", 12)), // application name: not a field
    }));
    ASSERT_TRUE(result.ok);
    const DocumentSummary& info = result.info;
    EXPECT_EQ(info.Title, "T");
    EXPECT_EQ(info.Subject, "S");
    EXPECT_EQ(info.Author, "A");
    EXPECT_EQ(info.Keywords, "K");
    EXPECT_EQ(info.Comments, "C");
    EXPECT_EQ(info.Template, "Normal.dot");
    EXPECT_EQ(info.LastAuthor, "L");
    EXPECT_EQ(info.RevNumber, "7");
    // The stored value is one tick short of 755 seconds; the fraction is dropped, not rounded.
    EXPECT_EQ(info.EditTime, 754);
    EXPECT_TRUE(info.LastPrinted.isZero()) << "FILETIME 0 is 1601, before the DOS range";
    EXPECT_EQ(info.Created, (DocDateTime{2023, 5, 14, 9, 30, 12}));
    EXPECT_TRUE(info.LastSaved.isZero()) << "1970 is before the DOS range";
    EXPECT_EQ(info.PageCount, 3);
    // 0xFFFFFFFF is taken as a signed 32-bit number.
    EXPECT_EQ(info.WordCount, -1);
    EXPECT_EQ(info.CharCount, 1234);
}

TEST(SummaryPropertySet, IgnoresValuesOfTheWrongType)
{
    // Identifier 4 appears twice, first as a time and then as text. The unsuitable value is passed
    // over without ending the read, so the later one still sets the author. The text "9" is not
    // turned into a page count.
    ReadResult result = read(propertySet({count(2, 5), text(14, std::string("9\0", 2)), fileTime(4, 1),
                                          {3, 71, le32(4) + "abcd"}, text(4, std::string("Ann\0", 4))}));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.info.Title, "");
    EXPECT_EQ(result.info.PageCount, 0);
    EXPECT_EQ(result.info.Subject, "");
    EXPECT_EQ(result.info.Author, "Ann");
}

TEST(SummaryPropertySet, TextLongerThanTheStreamKeepsWhatIsThere)
{
    std::string stream = propertySet({codePage(1252), text(2, "Draft")});
    // Claim 1000 bytes for the five that end the stream.
    const std::size_t at = stream.rfind("Draft");
    // The length field is the four bytes directly before the text.
    stream.replace(at - 4, 4, le32(1000));
    // Removes the three padding bytes, so the text really ends with the stream.
    stream.resize(at + 5);
    ReadResult result = read(stream);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.info.Title, "Draft");
}

// Damage that stops the reading: the outcome is false, and what was stored before stays.
struct DamageCase {
    const char* label;
    std::size_t keepBytes; // the stream is cut to this many bytes (0: left whole)
    // Counted from the start of the stream; it matters only when there is a patch, which
    // overwrites bytes without moving the rest.
    std::uint64_t patchAt;
    std::string patch;
    std::string titleBefore;
};

class SummaryDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(SummaryDamage, FailsWithoutReadingPastTheStream)
{
    // Section at 48: size, count 3, table at 56..79, values from 80.
    std::string stream = propertySet({text(2, std::string("Title\0", 6)), count(14, 2), count(15, 9)});
    if (GetParam().keepBytes)
        stream.resize(GetParam().keepBytes);
    if (!GetParam().patch.empty())
        stream.replace(GetParam().patchAt, GetParam().patch.size(), GetParam().patch);
    ReadResult result = read(stream);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.info.Title, GetParam().titleBefore);
}

// Byte 44 holds the section offset and 52 the property count. The table entries start at 56, 64
// and 72, so 68 is the second entry's offset, reached after the title was stored. Cutting at 60
// leaves half of the first entry. Cutting at 102 leaves the title, at 80 to 95, but two of the
// four bytes of the page count at 100. "Empty" keeps one byte because 0 would mean the whole
// stream.
INSTANTIATE_TEST_SUITE_P(
    , SummaryDamage,
    testing::Values(DamageCase{"Empty", 1, 0, "", ""}, DamageCase{"NoSectionPointer", 47, 0, "", ""},
                    DamageCase{"SectionPastTheEnd", 0, 44, le32(0xFFFFFFF0), ""},
                    DamageCase{"HugePropertyCount", 0, 52, le32(0xFFFFFFFF), ""},
                    DamageCase{"TableCutShort", 60, 0, "", ""},
                    DamageCase{"ValueOffsetPastTheEnd", 0, 68, le32(0x7FFFFFFF), "Title"},
                    DamageCase{"LastValueCutShort", 102, 0, "", "Title"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
