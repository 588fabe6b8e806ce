/*
 * Draws a row of five star pictures for a rating. setImagesDeselected loads the three pictures and
 * lays out the stars, and displayRating then swaps each star's picture. displayRating skips any
 * star that has not been made yet.
 */
#include "Class/Home/AppStore/ZYView.h"

namespace {

// A name that names nothing loads no picture, as the platform's picture lookup answers nil for it.
media::ImagePtr pictureNamed(const std::string& name)
{
    return name.empty() ? nullptr : media::Image::named(name);
}

} // namespace

void ZYView::setImagesDeselected(const std::optional<std::string>& deselected,
                                 const std::optional<std::string>& partlySelected,
                                 const std::optional<std::string>& fullSelected)
{
    m_unselectedImage = pictureNamed(deselected.value_or(""));
    m_partlySelectedImage = partlySelected ? pictureNamed(*partlySelected) : m_unselectedImage;
    m_fullySelectedImage = pictureNamed(fullSelected.value_or(""));
    m_width = kStarSize;
    m_height = kStarSize;
    m_starRating = 0;
    m_lastRating = 0;
    for (int i = 0; i < kStars; ++i) {
        auto star = ui::make<ui::ImageView>(m_unselectedImage);
        // Star i sits at x = 15 × i, so the five stars start at 0, 15, 30, 45 and 60.
        star->setFrame({ m_width * i, 0, m_width, m_height });
        // The stars take no touches themselves.
        star->setUserInteractionEnabled(false);
        addSubview(star);
        m_stars[static_cast<size_t>(i)] = star;
    }
    const auto origin = frame().origin;
    // The width becomes 15 × 5 = 75, and the origin is kept.
    setFrame({ origin.x, origin.y, m_width * kStars, m_height });
}

void ZYView::displayRating(float rating)
{
    for (const auto& star : m_stars) {
        // Every star is reset to empty first, so a rating lower than the last one clears stars
        // that were filled.
        if (star)
            star->setImage(m_unselectedImage);
    }
    for (int k = 1; k <= kStars; ++k) {
        const auto& star = m_stars[static_cast<size_t>(k - 1)];
        if (!star)
            continue;
        // For rating 3.5, stars 1 to 3 are full, star 4 is half because 3.5 ≥ 3.5, and star 5 is
        // empty because 3.5 < 4.5. The full check runs second, so it overrides the half.
        if (rating >= static_cast<float>(k) - 0.5f)
            star->setImage(m_partlySelectedImage);
        if (rating >= static_cast<float>(k))
            star->setImage(m_fullySelectedImage);
    }
}
