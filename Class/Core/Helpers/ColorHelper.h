#pragma once
// Colours from hex text: six digits for red, green and blue, an optional
// leading "#", blanks around it ignored. Anything else is white. Despite the
// names there is no alpha digit pair. The theme colour is kThemeColor.

#include "Platform/UI/Views/Color.h"

#include <string_view>
#include <vector>

class ColorHelper {
public:
    static constexpr const char* kThemeColor = "1e88ba";

    // The colour and a darker one (each channel above 40 of 255 lowered by 30);
    // white alone when the text is not valid.
    static std::vector<ui::Color> colorsWithARGBString(std::string_view text);
    static ui::Color colorWithARGBString(std::string_view text, double alpha);
    static ui::Color colorWithARGBString(std::string_view text);
};
