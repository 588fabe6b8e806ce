#pragma once
// A button with a title, a picture and a background picture for each state;
// its title label and image view are subviews laid out in its content area.

#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"

#include <map>
#include <string>

namespace ui {

enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd, RoundedRect = System };

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    explicit Button(const Rect& frame);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    std::string className() const override { return "Button"; }
    // The current title, and the current picture (else the current background picture).
    std::string displayText() const override { return currentTitle(); }
    std::string displayPictureName() const override;

    ButtonType buttonType() const { return m_type; }

    void setTitle(const std::string& title, ControlState state = ControlState::Normal);
    std::string titleForState(ControlState state) const;
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    Color titleColorForState(ControlState state) const;
    void setImage(media::ImagePtr image, ControlState state = ControlState::Normal);
    media::ImagePtr imageForState(ControlState state) const;
    void setBackgroundImage(media::ImagePtr image, ControlState state = ControlState::Normal);
    media::ImagePtr backgroundImageForState(ControlState state) const;

    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const;
    media::ImagePtr currentImage() const { return imageForState(state()); }
    media::ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // Set the font through titleLabel()->setFont; the button lays out again before it is shown.
    const LabelPtr& titleLabel() const { return m_titleLabel; }
    const ImageViewPtr& imageView() const { return m_imageView; }

    EdgeInsets contentEdgeInsets() const { return m_contentEdgeInsets; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return m_imageEdgeInsets; }
    void setImageEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return m_titleEdgeInsets; }
    void setTitleEdgeInsets(EdgeInsets insets);

    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool value) { changeProperty(m_adjustsImageWhenHighlighted, value); }
    bool adjustsImageWhenDisabled() const { return m_adjustsImageWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool value) { changeProperty(m_adjustsImageWhenDisabled, value); }
    bool showsTouchWhenHighlighted() const { return m_showsTouchWhenHighlighted; }
    void setShowsTouchWhenHighlighted(bool value) { changeProperty(m_showsTouchWhenHighlighted, value); }

    // The content area inside the bounds, and where in it the picture and the
    // title go: by default the picture then the title, placed together by the
    // content alignments and moved by their insets. A subclass that places them
    // itself overrides these; layout asks them each time.
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void draw(DrawList& list) const override;

protected:
    void stateDidChange() override;

private:
    bool m_showsTouchWhenHighlighted { false };
    bool m_adjustsImageWhenDisabled { true };
    bool m_adjustsImageWhenHighlighted { true };
    template<class V>
    static V lookup(const std::map<unsigned, V>& table, ControlState state, const V& none);
    void update();
    Size titleSize(Size room) const;
    struct Placement {
        Rect image;
        Rect title;
    };
    Placement placement(const Rect& content) const;

    ButtonType m_type;
    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, Color> m_titleColors;
    std::map<unsigned, media::ImagePtr> m_images;
    std::map<unsigned, media::ImagePtr> m_backgroundImages;
    LabelPtr m_titleLabel;
    ImageViewPtr m_imageView;
    EdgeInsets m_contentEdgeInsets;
    EdgeInsets m_imageEdgeInsets;
    EdgeInsets m_titleEdgeInsets;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace ui
