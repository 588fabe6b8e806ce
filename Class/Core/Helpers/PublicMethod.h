#pragma once
// Helpers of the timetable views: rounded, bordered views and colours from
// 0-255 channel values.

#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class PublicMethod {
public:
    // The same view, with corners of radius 6 that clip and a 1-point grey border.
    template<class V>
    static std::shared_ptr<V> settingViewToRadius(std::shared_ptr<V> view)
    {
        if (view)
            applyRadius(*view);
        return view;
    }
    static void applyRadius(ui::View& view);

    // Channels from 0 to 255; alpha 1.
    static ui::Color getColorWithRed(double red, double green, double blue);
};
