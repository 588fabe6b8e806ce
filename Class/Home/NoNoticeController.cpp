/*
 * Sets up the no-notice page once its screen loads: a grey background, the subclass's title and a
 * badge picture with white centred text over it.
 */
#include "Class/Home/NoNoticeController.h"

#include "Class/Core/UIImage+ET.h"

void NoNoticeController::screenDidLoad()
{
    view()->backgroundColor = ui::Color::rgb255(242, 242, 242);
    setTitle(pageTitle());

    // Both badge views share this frame, so the label sits on the picture; a 320-wide view puts it
    // at x 130 to 200.
    const ui::Rect badge { view()->bounds().width() / 2 - 30, 10, 70, 20 };
    m_badgeImage = ui::make<ui::ImageView>(badge);
    m_badgeImage->image = resizedImage(kBadgePicture);
    m_badgeLabel = ui::make<ui::Label>(badge);
    m_badgeLabel->text = kBadgeText;
    m_badgeLabel->textColor = ui::Color::white();
    m_badgeLabel->textAlignment = ui::TextAlignment::Center;
    m_badgeLabel->font = ui::Font::systemFont(12);
    view()->addSubview(m_badgeImage);
    view()->addSubview(m_badgeLabel);
}
