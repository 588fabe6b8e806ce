#pragma once
// The screen the app is laid out for, from the SCREEN setting ("320x568@2":
// points by points at a scale). This one reading serves the pictures, the
// view tree and the painter, so they never disagree about a malformed value.

#include <string>

namespace media {

struct ScreenSetting {
    double width { 320 };
    double height { 568 };
    double scale { 2 };
};

// "WxH@S" with sides up to 4096 points and a scale from 1 to 4; anything else
// reads as the default 320x568@2.
ScreenSetting parseScreenSetting(const std::string& text);
// The SCREEN setting as read now.
ScreenSetting screenSetting();
double screenScale();

} // namespace media
