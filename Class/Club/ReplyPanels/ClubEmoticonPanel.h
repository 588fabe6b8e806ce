#pragma once
// The emoticon panel of the club screens: four emoticon pages side by side
// in a paged strip 320 wide, and the page dots under it.

#include "Class/Club/ReplyPanels/ExpressionView.h"
#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"

#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class ClubEmoticonPanel : public ui::View, public ui::ScrollViewDelegate {
public:
    // frame is the panel's; the strip takes its top 186 points, the dots lie under it.
    ClubEmoticonPanel(const ui::Rect& frame, ui::WeakRef<ExpressionViewDelegate> faces);
    std::string className() const override { return "ClubEmoticonPanel"; }

    static constexpr double kPageWidth = 320;
    static constexpr double kStripHeight = 186;

    const std::shared_ptr<ui::ScrollView>& strip() const { return m_strip; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return m_pageControl; }

    // The dots follow the strip: its offset divided by 320, rounded down.
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

private:
    std::shared_ptr<ui::ScrollView> m_strip;
    std::shared_ptr<ui::PageControl> m_pageControl;
};
