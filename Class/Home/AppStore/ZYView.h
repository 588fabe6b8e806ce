#pragma once
// The five-star rating of the app rows: an empty, a half and a full star
// picture, 15 × 15 points each, side by side. It only displays.

#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/View.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class ZYView : public ui::View {
public:
    using ui::View::View;
    std::string className() const override { return "ZYView"; }

    // Loads the three pictures by name: an absent half-star name takes the
    // empty star, and an empty name is no picture at all. Adds five stars,
    // all empty, and shrinks the view to 75 × 15 at its origin. Each call adds
    // five more stars, so a row calls it once.
    void setImagesDeselected(const std::optional<std::string>& deselected,
                             const std::optional<std::string>& partlySelected,
                             const std::optional<std::string>& fullSelected);
    // Star k (1 to 5) is full from k, half from k - 0.5, empty below.
    void displayRating(float rating);

    const ui::ImageViewPtr& s1() const { return m_stars[0]; }
    const ui::ImageViewPtr& s2() const { return m_stars[1]; }
    const ui::ImageViewPtr& s3() const { return m_stars[2]; }
    const ui::ImageViewPtr& s4() const { return m_stars[3]; }
    const ui::ImageViewPtr& s5() const { return m_stars[4]; }
    // Star k, 1 to 5.
    const ui::ImageViewPtr& star(int k) const { return m_stars.at(static_cast<size_t>(k - 1)); }

    const media::ImagePtr& unselectedImage() const { return m_unselectedImage; }
    const media::ImagePtr& partlySelectedImage() const { return m_partlySelectedImage; }
    const media::ImagePtr& fullySelectedImage() const { return m_fullySelectedImage; }

    static constexpr int kStars = 5;
    static constexpr double kStarSize = 15;

private:
    media::ImagePtr m_unselectedImage;
    media::ImagePtr m_partlySelectedImage;
    media::ImagePtr m_fullySelectedImage;
    double m_width { 0 };
    double m_height { 0 };
    float m_starRating { 0 };
    float m_lastRating { 0 };
    std::array<ui::ImageViewPtr, kStars> m_stars;
};

using ZYViewPtr = std::shared_ptr<ZYView>;
