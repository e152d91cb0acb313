// The decimal reader and shortest printer that stand in for floating-point
// from_chars/to_chars (missing from the browser build's libc++).

#include "engine/assets/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using engine::ParseDecimalDouble;
using engine::ParseDecimalFloat;
using engine::ShortestText;

TEST(NumberText, ReadsWhatFromCharsReads) {
    struct Case {
        const char* Text;
        double Value;
    };
    const Case cases[] = {
        {"0", 0.0},        {"-0", -0.0},       {"1", 1.0},           {"2.5", 2.5},        {"-2.5", -2.5},
        {".5", 0.5},       {"5.", 5.0},        {"1e3", 1000.0},      {"1E-3", 0.001},     {"1.5e+2", 150.0},
        {"0.1", 0.1},      {"007", 7.0},       {"123456789012", 123456789012.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const Case& c : cases) {
        const auto value = ParseDecimalDouble(c.Text);
        ASSERT_TRUE(value.has_value()) << c.Text;
        EXPECT_EQ(*value, c.Value) << c.Text;
        EXPECT_EQ(std::signbit(*value), std::signbit(c.Value)) << c.Text;
    }
}

TEST(NumberText, RefusesWhatFromCharsRefuses) {
    // Space, a plus sign, hex, a lone sign or point, a dangling exponent,
    // trailing text, a comma as the decimal point, and values out of range.
    for (const char* text : {"", " 1", "1 ", "+1", "0x10", "-", ".", "1e", "1e+", "1.5x", "1,5", "--1", "e5",
                             "1e400", "-1e400", "1e-400", "in", "nan(1)"}) {
        EXPECT_FALSE(ParseDecimalDouble(text).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(ParseDecimalFloat("3.5e38").has_value()) << "beyond float's range";
    EXPECT_FALSE(ParseDecimalFloat("1e-50").has_value()) << "below float's range";
}

TEST(NumberText, ReadsInfinityAndNanAsFromCharsDoes) {
    EXPECT_TRUE(std::isinf(*ParseDecimalDouble("inf")));
    EXPECT_TRUE(std::isinf(*ParseDecimalDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(*ParseDecimalDouble("NaN")));
}

TEST(NumberText, FloatsAreRoundedOnceToFloat) {
    // Read straight to float, not to double and then to float (which rounds
    // twice and can land on the neighbouring float).
    EXPECT_EQ(*ParseDecimalFloat("0.1"), 0.1f);
    EXPECT_EQ(*ParseDecimalFloat("16777217"), 16777216.0f);
    EXPECT_EQ(*ParseDecimalFloat("1.00000005960464477539062500000001"), 1.00000012f);
}

TEST(NumberText, ShortestTextRoundTripsEveryKindOfFloat) {
    const float values[] = {0.0f,   -0.0f,   1.0f,  0.1f,     1.0f / 3.0f,
                            1e10f,  1e-10f,  -2.5f, 16777216.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        const std::string text = ShortestText(value);
        const auto back = ParseDecimalFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
    }
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(2.5f), "2.5");
}

} // namespace
