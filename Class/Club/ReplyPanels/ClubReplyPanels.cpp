/*
 * Keeps at most one panel in view. Opening one hides the other panel and replaces its own old view
 * with a new one built at the screen's placement. hide only hides both and leaves them on their
 * host.
 */
#include "Class/Club/ReplyPanels/ClubReplyPanels.h"

#include "Platform/UI/Views/Window.h"

// Example: topFromBottom 250 on a screen 568 high gives y 318, with the full screen width and the
// given height.
ui::Rect ClubReplyPanels::frameFromBottom(double topFromBottom, double height) const
{
    const auto screen = ui::Screen::main().size;
    return { 0, screen.height - topFromBottom, screen.width, height };
}

void ClubReplyPanels::showEmoticons(ui::View& host)
{
    if (m_photoPanel)
        m_photoPanel->setHidden(true);
    // The old panel leaves its superview, so repeated taps replace it rather than stacking panels.
    if (m_emoticonPanel)
        m_emoticonPanel->removeFromSuperview();
    m_emoticonPanel = ui::make<ClubEmoticonPanel>(frameFromBottom(m_placement.emoticonTopFromBottom, m_placement.emoticonHeight),
                                                  m_faces);
    host.addSubview(m_emoticonPanel);
}

void ClubReplyPanels::showPhotos(ui::View& host)
{
    if (m_emoticonPanel)
        m_emoticonPanel->setHidden(true);
    if (m_photoPanel)
        m_photoPanel->removeFromSuperview();
    m_photoPanel = m_makePhotoPanel(frameFromBottom(m_placement.photoTopFromBottom, m_placement.photoHeight));
    host.addSubview(m_photoPanel);
}

void ClubReplyPanels::hide()
{
    if (m_emoticonPanel)
        m_emoticonPanel->setHidden(true);
    if (m_photoPanel)
        m_photoPanel->setHidden(true);
}
