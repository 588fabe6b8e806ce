#include "Platform/Media/ScreenScale.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    double width, height, scale;
};

TEST(ScreenSetting, ReadsWellFormedValuesAndTakesTheDefaultForAnythingElse)
{
    const Case cases[] = {
        { "320x568@2", 320, 568, 2 },
        { "375x667@3", 375, 667, 3 },
        { "414x736@1.5", 414, 736, 1.5 },
        { "320x480@1", 320, 480, 1 },
        // Malformed or out of range: the whole default, never a mix.
        { "", 320, 568, 2 },
        { "375x667", 320, 568, 2 },
        { "375x667@", 320, 568, 2 },
        { "375x667@0", 320, 568, 2 },
        { "375x667@5", 320, 568, 2 },
        { "0x667@2", 320, 568, 2 },
        { "-375x667@2", 320, 568, 2 },
        { "5000x667@2", 320, 568, 2 },
        { "375x667@2x", 320, 568, 2 },
        { "375@2x667", 320, 568, 2 },
        { "wide x tall@2", 320, 568, 2 },
    };
    for (const auto& c : cases) {
        const media::ScreenSetting read = media::parseScreenSetting(c.text);
        EXPECT_EQ(read.width, c.width) << c.text;
        EXPECT_EQ(read.height, c.height) << c.text;
        EXPECT_EQ(read.scale, c.scale) << c.text;
    }
}

} // namespace
