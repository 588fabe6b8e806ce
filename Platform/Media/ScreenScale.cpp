#include "Platform/Media/ScreenScale.h"

#include "Platform/Foundation/Settings.h"

#include <cstdlib>
#include <string>

namespace media {

double screenScale()
{
    const std::string screen = foundation::Settings::get("SCREEN");
    const auto at = screen.find('@');
    if (at == std::string::npos)
        return 1.0;
    const double scale = std::atof(screen.c_str() + at + 1);
    return scale >= 1.0 && scale <= 4.0 ? scale : 1.0;
}

} // namespace media
