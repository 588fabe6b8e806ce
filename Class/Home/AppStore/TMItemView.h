#pragma once
// A grid item of one app: its picture, its name and a button over both that
// hands the item's app to the target. The target is held weakly, so an item
// never keeps the screen that owns it alive.

#include "Class/Home/AppStore/TMItemViewTarget.h"
#include "Class/Home/AppStore/playappfirst.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/View.h"

#include <string>

class TMItemView : public ui::View {
public:
    explicit TMItemView(const ui::Rect& frame);
    std::string className() const override { return "TMItemView"; }

    void setImage(media::ImagePtr image, const std::string& title, const ui::IndexPath& indexPath);
    void setTarget(ui::WeakRef<TMItemViewTarget> target, TMItemViewTarget::Callback action);
    void setPlayApp(playappfirstPtr app);
    const playappfirstPtr& playApp() const { return m_playApp; }
    void buttonClicked(ui::Button& sender);

    const ui::ImageViewPtr& pictureView() const { return m_picture; }
    const ui::LabelPtr& label() const { return m_label; }
    const ui::ButtonPtr& button() const { return m_button; }
    const ui::IndexPath& indexPath() const { return m_indexPath; }

private:
    ui::ImageViewPtr m_picture;
    ui::LabelPtr m_label;
    ui::ButtonPtr m_button;
    ui::IndexPath m_indexPath;
    ui::WeakRef<TMItemViewTarget> m_target;
    TMItemViewTarget::Callback m_action { TMItemViewTarget::Callback::playAppClicked };
    playappfirstPtr m_playApp;
};
