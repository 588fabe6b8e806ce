#pragma once
// Shows a capture session's picture, filling the view (aspect fill, clipped).
// Without a frame (no camera) it shows nothing.

#include "Platform/Media/CaptureSession.h"
#include "Platform/UI/Views/View.h"

namespace ui {

class CapturePreviewView : public View {
public:
    CapturePreviewView(const Rect& frame, media::CaptureSessionPtr session);
    std::string className() const override { return "CapturePreviewView"; }
    std::string displayPictureName() const override;
    void draw(DrawList& list) const override;

    const media::CaptureSessionPtr& session() const { return m_session; }

private:
    media::CaptureSessionPtr m_session;
};

} // namespace ui
