/*
 * Implements a view that draws the newest frame of its capture session, stretched by aspect fill
 * over the bounds, and names that frame as its picture. It takes no touches, and with no session
 * or no frame it draws nothing and its name is empty.
 */
#include "Platform/UI/Controls/CapturePreviewView.h"

#include "Platform/UI/Views/Drawing.h"

namespace ui {

CapturePreviewView::CapturePreviewView(const Rect& frame, media::CaptureSessionPtr session)
    : View(frame), m_session(std::move(session))
{
    setContentMode(ContentMode::ScaleAspectFill);
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
}

std::string CapturePreviewView::displayPictureName() const
{
    const auto frame = m_session ? m_session->latestFrame() : nullptr;
    return frame ? frame->name() : std::string();
}

void CapturePreviewView::draw(DrawList& list) const
{
    // The frame is asked for again on each draw, so the view shows whatever the session holds when
    // it is painted.
    const auto frame = m_session ? m_session->latestFrame() : nullptr;
    if (!frame)
        return;
    DrawImage item;
    item.image = frame;
    item.rect = { 0, 0, bounds().width(), bounds().height() };
    item.contentMode = static_cast<int>(ContentMode::ScaleAspectFill);
    list.add(std::move(item));
}

} // namespace ui
