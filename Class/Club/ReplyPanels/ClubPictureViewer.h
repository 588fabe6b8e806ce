#pragma once
// The picture viewer of the club screens: a black cover over the first
// window with the pictures side by side in a strip 200 high across its
// middle, opened at the first picture. A touch on the cover or a tap on the
// strip closes it.

#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ClubPictureViewer : public ui::View {
public:
    // Shows the pictures over the first window; nullptr for no pictures or no window.
    // closed runs when the viewer closes itself.
    static std::shared_ptr<ClubPictureViewer> show(const std::vector<std::string>& pictures, std::function<void()> closed);

    explicit ClubPictureViewer(const ui::Rect& frame);
    std::string className() const override { return "ClubPictureViewer"; }

    const std::shared_ptr<ui::View>& strip() const { return m_strip; }
    void hideImageView();

private:
    std::shared_ptr<ui::View> m_strip;
    std::function<void()> m_closed;
};
