#pragma once
// The home screen's first-launch introduction: full-page pictures in a paging
// strip that fades in. Swiping past the last page, or tapping it, finishes
// the introduction and the view removes itself.

#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <string>
#include <vector>

class HomeIntroView : public ui::View, public ui::ScrollViewDelegate {
public:
    HomeIntroView(const ui::Rect& frame, std::vector<std::string> pictures);
    std::string className() const override { return "HomeIntroView"; }

    // Adds the pages to view, fading them in over the given seconds.
    void showInView(ui::View& view, double fadeSeconds);
    // Removes the introduction.
    void finish();

    int currentPage() const;
    size_t pageCount() const { return m_pictures.size(); }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }

    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void tapPage(ui::TapGestureRecognizer& tap);

    static constexpr double kFadeSeconds = 2.0;

private:
    std::vector<std::string> m_pictures;
    std::shared_ptr<ui::ScrollView> m_scrollView;
};
