/*
 * Tests how six-digit hex colour texts become colours: which forms are accepted, the opaque white
 * returned for malformed text, the alpha argument, and the pair of a colour with its darker shade.
 */
#include "CoreTest.h"

#include "Class/Core/Helpers/ColorHelper.h"

using coretest::CoreTest;

namespace {

// Hex 1e88ba is 30, 136, 186 in decimal, the colour most cases expect.
const ui::Color kTheme = ui::Color::rgb255(30, 136, 186);

// Channels are fractions, so they are compared within a tolerance, and the input text is named on
// failure.
void expectColor(const ui::Color& actual, const ui::Color& expected, const std::string& text)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-9) << text;
    EXPECT_NEAR(actual.g, expected.g, 1e-9) << text;
    EXPECT_NEAR(actual.b, expected.b, 1e-9) << text;
    EXPECT_NEAR(actual.a, expected.a, 1e-9) << text;
}

} // namespace

TEST_F(CoreTest, ColorFromHexText)
{
    const struct {
        std::string text;
        ui::Color expected;
    } cases[] = {
        { "1e88ba", kTheme },
        { "#1e88ba", kTheme },
        { " \t#1E88BA\n", kTheme },
        { "1E88BA\r\n", kTheme },
        { "000000", ui::Color::rgb255(0, 0, 0) },
        { "ffffff", ui::Color::rgb255(255, 255, 255) },
        { "", ui::Color::white() },
        { "1e88b", ui::Color::white() },
        { "#1e88b", ui::Color::white() },
        { "1e88bab", ui::Color::white() },
        { "#1e88bab", ui::Color::white() },
        { "##1e88ba", ui::Color::white() },
        // Pairs read their leading hex digits; a pair starting with another character is 0.
        { "1g88zz", ui::Color::rgb255(1, 136, 0) },
        // Lengths count UTF-16 units: one Chinese character is one unit.
        { "#1e88b中", ui::Color::rgb255(30, 136, 11) },
        { std::string("1e88b\xff", 6), ui::Color::white() }, // not UTF-8
    };
    // For 1g88zz: "1g" reads its leading 1, "88" gives 136, and "zz" starts with no hex digit and
    // gives 0.
    for (const auto& c : cases)
        expectColor(ColorHelper::colorWithARGBString(c.text), c.expected, c.text);
}

TEST_F(CoreTest, ColorWithAlpha)
{
    expectColor(ColorHelper::colorWithARGBString("1e88ba", 0.5), kTheme.withAlpha(0.5), "alpha");
    expectColor(ColorHelper::colorWithARGBString("nonsense", 0.5), ui::Color::white(), "invalid is opaque white");
}

TEST_F(CoreTest, ColorsGiveTheColourAndADarkerOne)
{
    const auto colors = ColorHelper::colorsWithARGBString("#1e88ba");
    ASSERT_EQ(colors.size(), 2u);
    expectColor(colors[0], kTheme, "colour");
    // 30 is not above 40 and stays, 136 becomes 106, and 186 becomes 156.
    expectColor(colors[1], ui::Color::rgb255(30, 106, 156), "darker: channels above 40 lose 30");

    // Five digits are invalid, and the list then holds white alone, with no darker shade.
    const auto invalid = ColorHelper::colorsWithARGBString("12345");
    ASSERT_EQ(invalid.size(), 1u);
    expectColor(invalid[0], ui::Color::white(), "invalid");
}
