#include "details/binary_fields.h"

#include <gtest/gtest.h>

namespace {

// Every field reader over the same eight bytes, so a swapped shift or a byte taken from the
// wrong end shows as a wrong value; the top byte is set to catch a sign that leaks in.
TEST(BinaryFields, EachReaderTakesItsBytesInItsOrder)
{
    const unsigned char b[8] = {0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};
    EXPECT_EQ(lw::readU16LE(b), 0x0281u);
    EXPECT_EQ(lw::readU16BE(b), 0x8102u);
    EXPECT_EQ(lw::readU16(b, true), 0x8102u);
    EXPECT_EQ(lw::readU16(b, false), 0x0281u);
    EXPECT_EQ(lw::readU24BE(b), 0x810203u);
    EXPECT_EQ(lw::readU32LE(b), 0x04030281u);
    EXPECT_EQ(lw::readU32BE(b), 0x81020304u);
    EXPECT_EQ(lw::readU32(b, true), 0x81020304u);
    EXPECT_EQ(lw::readU64LE(b), 0x8807060504030281ull);
    EXPECT_EQ(lw::readU64(b, true), 0x8102030405060788ull);
    EXPECT_EQ(lw::readU64(b, false), 0x8807060504030281ull);
    EXPECT_EQ(lw::readI16LE(b + 6), -30713); // 0x8807
    EXPECT_EQ(lw::readI32LE(b + 4), static_cast<std::int32_t>(0x88070605u));
}

TEST(BinaryFields, ReadExactlyRefusesAShortRead)
{
    const unsigned char bytes[4] = {1, 2, 3, 4};
    const lw::MemorySource source(bytes, sizeof bytes);
    unsigned char out[4];
    EXPECT_TRUE(lw::readExactly(source, 0, out, 4));
    EXPECT_FALSE(lw::readExactly(source, 1, out, 4));
    EXPECT_TRUE(lw::readExactly(source, 9, nullptr, 0));
}

} // namespace
