/*
 * Sets up the no-notice page once its screen loads: a grey background, the subclass's page title
 * and a badge picture with white, centred text drawn over it.
 */
#include "Class/Home/Pages/NoNoticeController.h"

#include "Class/Core/Helpers/UIImage+ET.h"

void NoNoticeController::screenDidLoad()
{
    view()->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    setTitle(pageTitle());

    // Both badge views share this frame, so the label lies on the picture; on a 320-wide view it
    // spans x 130 to 200.
    const ui::Rect badge { view()->bounds().width() / 2 - 30, 10, 70, 20 };
    m_badgeImage = ui::make<ui::ImageView>(badge);
    m_badgeImage->setImage(resizedImage(kBadgePicture));
    m_badgeLabel = ui::make<ui::Label>(badge);
    m_badgeLabel->setText(kBadgeText);
    m_badgeLabel->setTextColor(ui::Color::white());
    m_badgeLabel->setTextAlignment(ui::TextAlignment::Center);
    m_badgeLabel->setFont(ui::Font::systemFont(12));
    view()->addSubview(m_badgeImage);
    view()->addSubview(m_badgeLabel);
}
