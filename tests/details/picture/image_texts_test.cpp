/*
 * Checks the functions that turn picture numbers into display text: size, resolution, general
 * numbers with a chosen decimal separator, and shutter speed.
 */
#include "details/picture/image_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTexts, DimensionsAndResolution)
{
    EXPECT_EQ(lw::formatDimText(1600, 1200), "1600x1200");
    EXPECT_EQ(lw::formatDpiText(72), "72");
    EXPECT_EQ(lw::formatDpiText(1), "300");
    EXPECT_EQ(lw::formatDpiText(0), "0");
}

TEST(ImageTexts, GeneralNumberForm)
{
    // Up to 15 significant digits are kept and trailing zeros dropped, so 4.0 gives "4". 1e15
    // would need 16 digits and takes the exponent form, as does 0.00001 at the small end.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5.6, "5.6"}, {2.8, "2.8"}, {4.0, "4"}, {1 / 0.004, "250"}, {1 / 0.008, "125"}, {1.0 / 3, "0.333333333333333"},
        {0.5, "0.5"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"}, {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lw::formatGeneralNumber(c.value, "."), c.text) << c.value;
    EXPECT_EQ(lw::formatGeneralNumber(5.6, ","), "5,6");
}

TEST(ImageTexts, ShutterIsTheReciprocalOfTheExposureTime)
{
    EXPECT_EQ(lw::formatShutterText(0.008, "."), "125");
    EXPECT_EQ(lw::formatShutterText(2, "."), "0.5");
    EXPECT_EQ(lw::formatShutterText(0, "."), std::nullopt);
    EXPECT_EQ(lw::formatShutterText(1e-320, "."), std::nullopt);  // no finite reciprocal
}

} // namespace
