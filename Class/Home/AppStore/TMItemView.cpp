/*
 * Builds an app grid item from a 40-point picture, a name label to its right, and a clear 140 × 40
 * button added last so it lies over both. setPlayApp or setImage fills the picture and text,
 * setTarget picks who hears the tap, and buttonClicked forwards the kept app to that target.
 */
#include "Class/Home/AppStore/TMItemView.h"

#include "Platform/Media/ImageLoader.h"

TMItemView::TMItemView(const ui::Rect& frame)
    : ui::View(frame)
{
    m_picture = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    m_picture->setBackgroundColor(ui::Color::clear());
    addSubview(m_picture);
    m_label = ui::make<ui::Label>(ui::Rect { 50, 0, 90, 40 });
    m_label->setBackgroundColor(ui::Color::clear());
    m_label->setTextColor(ui::Color::black());
    m_label->setFont(ui::Font::systemFont(18));
    m_label->setTextAlignment(ui::TextAlignment::Left);
    addSubview(m_label);
    m_button = ui::make<ui::Button>(ui::Rect { 0, 0, 140, 40 });
    m_button->setBackgroundColor(ui::Color::clear());
    m_button->addTarget(this, &TMItemView::buttonClicked, ui::ControlEvents::TouchUpInside);
    addSubview(m_button);
}

void TMItemView::setImage(media::ImagePtr image, const std::string& title, const ui::IndexPath& indexPath)
{
    m_picture->setImage(std::move(image));
    m_label->setText(title);
    // The index path is only kept, for the item's user to read back through indexPath().
    m_indexPath = indexPath;
}

void TMItemView::setTarget(ui::WeakRef<TMItemViewTarget> target, TMItemViewTarget::Callback action)
{
    m_target = std::move(target);
    m_action = action;
}

void TMItemView::setPlayApp(playappfirstPtr app)
{
    m_playApp = std::move(app);
    // A null app is still kept, so a later tap hands null to the target, while the picture and
    // name keep what they showed.
    if (!m_playApp)
        return;
    // The icon is loaded by its address straight into the picture view, with no placeholder
    // picture.
    media::ImageLoader::shared().load(m_playApp->logo, nullptr, m_picture);
    m_label->setText(m_playApp->name);
}

void TMItemView::buttonClicked(ui::Button&)
{
    auto* target = m_target.get();
    // A released target, or one that declines the callback, gets nothing.
    if (!target || !target->answers(m_action))
        return;
    switch (m_action) {
    case TMItemViewTarget::Callback::playAppClicked:
        target->playAppClicked(m_playApp);
        break;
    }
}
