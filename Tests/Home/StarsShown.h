#pragma once
// What each star of a rating shows, as letters: 'F' full, 'H' half, 'E' empty,
// '-' no picture, '?' a picture the row does not name. Each kind of row names
// its star pictures itself; some name no half star.

#include "Class/Home/AppStore/ZYView.h"

#include <optional>
#include <string>

namespace hometest {

struct StarPictures {
    std::string full;
    std::optional<std::string> half;
    std::string empty;
};

inline std::string starsShown(const ZYView& stars, const StarPictures& pictures)
{
    std::string shown;
    for (int k = 1; k <= ZYView::kStars; ++k) {
        const auto& image = stars.star(k)->image();
        if (!image)
            shown += '-';
        else if (image->name() == pictures.full)
            shown += 'F';
        else if (pictures.half && image->name() == *pictures.half)
            shown += 'H';
        else if (image->name() == pictures.empty)
            shown += 'E';
        else
            shown += '?';
    }
    return shown;
}

} // namespace hometest
