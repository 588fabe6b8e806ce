/*
 * Parses WIDTHxHEIGHT with an optional @SCALE, read from the SCREEN setting.
 */
#include "Platform/Render/Screen.h"

#include "Platform/Foundation/Settings.h"

#include <cstdio>

namespace render {

Screen Screen::parse(const std::string& text)
{
    double w = 0, h = 0, s = 1;
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%lfx%lf@%lf%c", &w, &h, &s, &tail);
    // A fourth conversion means trailing text, which rejects the whole string: 390x844@3 passes,
    // but 390x844@3x does not.
    if (read < 2 || read == 4 || w < 1 || h < 1 || w > 4096 || h > 4096 || s < 1 || s > 4)
        return {};
    return { { w, h }, read >= 3 ? s : 1.0 };
}

Screen Screen::current()
{
    return parse(foundation::Settings::get("SCREEN"));
}

} // namespace render
