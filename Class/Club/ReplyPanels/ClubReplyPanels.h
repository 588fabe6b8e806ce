#pragma once
// The two panels that a club screen's reply bar or toolbar opens: the
// emoticon panel and the photo panel ("照片" starts a pick). One shows at a
// time; each opening builds its panel anew, as wide as the screen, at the
// place the screen gives, measured up from the screen's bottom.

#include "Class/Club/ReplyPanels/ClubEmoticonPanel.h"
#include "Class/Club/ReplyPanels/ClubPhotoPanel.h"
#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"

#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>

class ClubReplyPanels {
public:
    // Where a screen places the panels: each top as its distance from the
    // screen's bottom, each height, and the photo panel's colour.
    struct Placement {
        double emoticonTopFromBottom { 250 };
        double emoticonHeight { ClubEmoticonPanel::kStripHeight };
        double photoTopFromBottom { 250 };
        double photoHeight { 186 };
        ui::Color photoBackground { ui::Color::white() };
    };

    // screen takes the emoticons and, through choicePic, the photo button.
    template<class Screen>
    ClubReplyPanels(Screen& screen, void (Screen::*choicePic)(), Placement placement)
        : m_faces(&screen)
        , m_placement(placement)
        , m_makePhotoPanel([&screen, choicePic, background = placement.photoBackground](const ui::Rect& frame) {
            return makeClubPhotoPanel(frame, background, &screen, choicePic);
        })
    {
    }

    // Hides the photo panel and puts a new emoticon panel on host.
    void showEmoticons(ui::View& host);
    // Hides the emoticon panel and puts a new photo panel on host.
    void showPhotos(ui::View& host);
    void hide();

    const std::shared_ptr<ClubEmoticonPanel>& emoticonPanel() const { return m_emoticonPanel; }
    const std::shared_ptr<ui::View>& photoPanel() const { return m_photoPanel; }

private:
    ui::Rect frameFromBottom(double topFromBottom, double height) const;

    ui::WeakRef<ExpressionViewDelegate> m_faces;
    Placement m_placement;
    std::function<ui::ViewPtr(const ui::Rect&)> m_makePhotoPanel;
    std::shared_ptr<ClubEmoticonPanel> m_emoticonPanel;
    std::shared_ptr<ui::View> m_photoPanel;
};
