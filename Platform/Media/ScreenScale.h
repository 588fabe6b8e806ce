#pragma once
// The screen's scale (points to pixels) from the SCREEN setting ("320x568@2").

namespace media {

double screenScale();

} // namespace media
