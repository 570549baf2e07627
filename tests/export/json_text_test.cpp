/*
 * Feeds good and broken bytes to the JSON writers and compares the exact text they append. The
 * tests go from single strings and base64 up to a JsonObject, which combines the two: text that is
 * not valid UTF-8 is written with replacement marks, and its original bytes follow in base64 under
 * a second key.
 */
#include <gtest/gtest.h>

#include "export/json_text.h"

namespace {

struct Utf8Case {
    const char* bytes;
    bool valid;
    const char* json; // what the JSON string holds, quotes included
};

// Each stray byte, and each cut sequence as a whole, becomes one U+FFFD ("\xEF\xBF\xBD"),
// the way Python's "replace" and the browsers read the same bytes.
TEST(JsonText, StringsAreValidJsonWhateverTheBytes)
{
    // E2 82 is a proper start of a three-byte sequence, so the cut pair gets one mark. After ED
    // only 80 to 9F may follow, so in ED A0 80 no two bytes belong together and three marks come
    // out.
    const Utf8Case cases[] = {
        {"plain", true, "\"plain\""},
        {"M\xC3\xBCller \xE5\x86\x99 \xF0\x9F\x8E\xB5", true, "\"M\xC3\xBCller \xE5\x86\x99 \xF0\x9F\x8E\xB5\""},
        {"q\"b\\s/", true, "\"q\\\"b\\\\s/\""},
        {"t\tn\nr\r\x01\x1F", true, "\"t\\tn\\nr\\r\\u0001\\u001f\""},
        {"caf\xE9", false, "\"caf\xEF\xBF\xBD\""},
        {"half-\xE2\x82.txt", false, "\"half-\xEF\xBF\xBD.txt\""},       // a cut sequence: one mark
        {"\xC0\xAF", false, "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},              // overlong "/"
        {"\xED\xA0\x80", false, "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a surrogate
        {"\xF4\x90\x80\x80", false, "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // beyond U+10FFFF
        {"\xFF\xFE", false, "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"end\xF0\x9F\x8E", false, "\"end\xEF\xBF\xBD\""},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(lw::isValidUtf8(c.bytes), c.valid) << c.bytes;
        std::string json;
        lw::appendJsonString(json, c.bytes);
        EXPECT_EQ(json, c.json) << c.bytes;
    }
}

TEST(JsonText, Base64FollowsTheStandardsVectors)
{
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto& [bytes, encoded] : vectors) {
        std::string out;
        lw::appendBase64(out, bytes);
        EXPECT_EQ(out, encoded) << bytes;
    }
}

TEST(JsonText, ObjectsKeepNotUtf8BytesBesideTheirText)
{
    std::string line;
    lw::JsonObject object(line);
    object.bytesKeepingText("name", "nameBytes", "ok");
    // Only this value is broken, so only it gains a Bytes key; "ok" above leaves no nameBytes in
    // the line.
    object.bytesKeepingText("path", "pathBytes", "a/caf\xE9");
    // This is 2^64 - 1, which a detour through double would round.
    object.number("size", 18446744073709551615u);
    object.signedNumber("before", -5);
    // The division gives infinity, for which JSON has no number, so null is expected.
    object.measure("none", 1.0 / 0.0);
    object.measure("half", 0.5);
    object.flag("yes", true);
    object.close();
    EXPECT_EQ(line, "{\"name\":\"ok\",\"path\":\"a/caf\xEF\xBF\xBD\",\"pathBytes\":\"YS9jYWbp\",\"size\":18446744073709551615,"
                    "\"before\":-5,\"none\":null,\"half\":0.5,\"yes\":true}");
}

} // namespace
