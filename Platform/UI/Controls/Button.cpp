/*
 * Implements a stateful button in which each title, title colour, picture and background picture
 * is stored per control-state mask. Lookups fall back from the exact state to Selected to Normal.
 * Every setter and state change runs update(), which pushes the current values into the title
 * label and image view and marks layout. layoutSubviews then asks the three overridable rect
 * methods, which by default all go through placement(), to frame the two subviews. draw paints
 * only the background picture; the title and picture are drawn by the subviews.
 */
#include "Platform/UI/Controls/Button.h"

#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>

namespace ui {

// The label and image view start hidden and get content only when update() first runs, from a
// setter or a state change.
Button::Button(ButtonType type) : m_type(type)
{
    m_titleLabel = make<Label>();
    m_titleLabel->setFont(Font::systemFont(15));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    m_titleLabel->setHidden(true);
    m_imageView = make<ImageView>();
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    m_imageView->setHidden(true);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
}

// A button made from a frame is always of the Custom type.
Button::Button(const Rect& frame) : Button(ButtonType::Custom)
{
    setFrame(frame);
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type)
{
    return make<Button>(type);
}

std::string Button::displayPictureName() const
{
    // The state's picture wins over its background picture; with neither the name is empty.
    if (auto image = currentImage())
        return image->name();
    if (auto background = currentBackgroundImage())
        return background->name();
    return {};
}

template<class V>
V Button::lookup(const std::map<unsigned, V>& table, ControlState state, const V& none)
{
    // The state's own value, then the selected one for a selected state, then normal.
    const unsigned key = static_cast<unsigned>(state);
    if (auto it = table.find(key); it != table.end())
        return it->second;
    if (contains(state, ControlState::Selected)) {
        if (auto it = table.find(static_cast<unsigned>(ControlState::Selected)); it != table.end())
            return it->second;
    }
    if (auto it = table.find(static_cast<unsigned>(ControlState::Normal)); it != table.end())
        return it->second;
    return none;
}

void Button::setTitle(const std::string& title, ControlState state)
{
    m_titles[static_cast<unsigned>(state)] = title;
    update();
}

std::string Button::titleForState(ControlState state) const
{
    return lookup(m_titles, state, std::string());
}

void Button::setTitleColor(Color color, ControlState state)
{
    m_titleColors[static_cast<unsigned>(state)] = color;
    update();
}

Color Button::titleColorForState(ControlState state) const
{
    // The fallback used only when no entry matches: white for Custom, the tint colour otherwise.
    const Color standard = m_type == ButtonType::Custom ? Color::white() : tintColor();
    return lookup(m_titleColors, state, standard);
}

Color Button::currentTitleColor() const
{
    Color color = titleColorForState(state());
    // Only an entry for this exact state counts as the button's own. So a System button with only
    // a Normal colour is still dimmed when highlighted.
    const bool ownColor = m_titleColors.count(static_cast<unsigned>(state())) > 0;
    if (m_type != ButtonType::Custom && !ownColor) {
        // Highlight wins over disabled. Example: an opaque tint colour becomes alpha 0.2 while
        // pressed, and a disabled, unpressed button turns gray at 0.5.
        if (isHighlighted())
            color = color.withAlpha(color.a * 0.2);
        else if (!isEnabled())
            color = Color::gray().withAlpha(0.5);
    }
    return color;
}

void Button::setImage(media::ImagePtr image, ControlState state)
{
    m_images[static_cast<unsigned>(state)] = std::move(image);
    update();
}

media::ImagePtr Button::imageForState(ControlState state) const
{
    return lookup(m_images, state, media::ImagePtr());
}

void Button::setBackgroundImage(media::ImagePtr image, ControlState state)
{
    m_backgroundImages[static_cast<unsigned>(state)] = std::move(image);
    update();
}

media::ImagePtr Button::backgroundImageForState(ControlState state) const
{
    return lookup(m_backgroundImages, state, media::ImagePtr());
}

void Button::setContentEdgeInsets(EdgeInsets insets)
{
    m_contentEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets)
{
    m_imageEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets)
{
    m_titleEdgeInsets = insets;
    setNeedsLayout();
}

void Button::stateDidChange()
{
    update();
}

void Button::update()
{
    const std::string title = currentTitle();
    m_titleLabel->setText(title);
    m_titleLabel->setTextColor(currentTitleColor());
    // An empty title hides the label, and a missing picture hides the image view. That lets sizing
    // and placement treat each piece as absent.
    m_titleLabel->setHidden(title.empty());
    auto image = currentImage();
    m_imageView->setImage(image);
    m_imageView->setHidden(!image);
    m_imageView->setAlpha((!isEnabled() && m_adjustsImageWhenDisabled) ? 0.5 : 1.0);
    // A new title or picture can change the sizes, so the subviews must be re-placed.
    setNeedsLayout();
}

// The title as its label shows it: with the label's line count, wrapping
// within the room's width and keeping to whole lines of its height.
Size Button::titleSize(Size room) const
{
    // An empty title measures as zero, which keeps a picture-only button from reserving title
    // space.
    if (m_titleLabel->text().empty())
        return {};
    return measureText(m_titleLabel->text(), m_titleLabel->font(), { std::max(0.0, room.width), std::max(0.0, room.height) },
                       m_titleLabel->numberOfLines(), m_titleLabel->lineBreakMode());
}

Size Button::sizeThatFits(Size) const
{
    // Picture and title sit side by side, so their widths add and the taller one sets the height.
    // The size argument is ignored.
    auto image = currentImage();
    const Size imageSize = image ? image->size() : Size {};
    const Size text = titleSize({});
    Size fit { imageSize.width + text.width, std::max(imageSize.height, text.height) };
    // A background picture only enlarges the fit; it never shrinks it.
    if (auto background = currentBackgroundImage()) {
        fit.width = std::max(fit.width, background->size().width);
        fit.height = std::max(fit.height, background->size().height);
    }
    fit.width += m_contentEdgeInsets.left + m_contentEdgeInsets.right;
    fit.height += m_contentEdgeInsets.top + m_contentEdgeInsets.bottom;
    // Example: a 20x20 picture beside an 80x18 title with no insets fits as 100x20, which a
    // non-Custom button raises to 100x30.
    if (m_type != ButtonType::Custom)
        fit.height = std::max(fit.height, 30.0);
    return fit;
}

namespace {
// How far insets move a piece placed with this alignment.
double shiftX(ContentHorizontalAlignment alignment, const EdgeInsets& e)
{
    // Left moves by the left inset and Right by minus the right inset. Centre and Fill move by
    // half the difference, e.g. left 10 and right 4 move the piece by 3.
    switch (alignment) {
    case ContentHorizontalAlignment::Left:
        return e.left;
    case ContentHorizontalAlignment::Right:
        return -e.right;
    default:
        return (e.left - e.right) / 2;
    }
}

double shiftY(ContentVerticalAlignment alignment, const EdgeInsets& e)
{
    // Same rule vertically: Top uses top, Bottom uses minus bottom, and the others use half the
    // difference.
    switch (alignment) {
    case ContentVerticalAlignment::Top:
        return e.top;
    case ContentVerticalAlignment::Bottom:
        return -e.bottom;
    default:
        return (e.top - e.bottom) / 2;
    }
}

double placeY(ContentVerticalAlignment alignment, const Rect& content, double height)
{
    // Fill is placed as centred.
    switch (alignment) {
    case ContentVerticalAlignment::Top:
        return content.y();
    case ContentVerticalAlignment::Bottom:
        return content.maxY() - height;
    default:
        return content.y() + (content.height() - height) / 2;
    }
}
} // namespace

Button::Placement Button::placement(const Rect& content) const
{
    auto image = currentImage();
    Size imageSize = image ? image->size() : Size {};
    // A picture larger than the content is scaled down, keeping its aspect. Example: 100x50 in
    // 40x40 gives fit min(0.4, 0.8) = 0.4, so it becomes 40x20. The max with 1 guards against a
    // zero-sized picture.
    if (image && (imageSize.width > content.width() || imageSize.height > content.height())) {
        const double fit = std::min(content.width() / std::max(imageSize.width, 1.0),
                                    content.height() / std::max(imageSize.height, 1.0));
        imageSize = { imageSize.width * std::max(fit, 0.0), imageSize.height * std::max(fit, 0.0) };
    }
    const double titleRoom = content.width() - imageSize.width - m_titleEdgeInsets.left - m_titleEdgeInsets.right;
    // A picture that fills the button leaves the title no room. It gets none
    // (measured without a bound it would push the picture out to the left).
    Size text = titleRoom > 0 ? titleSize({ titleRoom, content.height() }) : Size {};
    // Without a picture, a left, right or fill title takes the whole free width, and the label's
    // text alignment (set in layoutSubviews) then puts the text at the proper edge.
    if (!image && contentHorizontalAlignment() != ContentHorizontalAlignment::Center)
        text.width = std::max(text.width, std::max(0.0, titleRoom));
    // A non-empty title gets at least one line's height even when the measured text came back
    // empty.
    text.height = std::max(text.height, m_titleLabel->text().empty() ? 0.0 : lineHeight(m_titleLabel->font()));

    // Left and Fill start at the content's left edge; Centre and Right place the picture and title
    // as one group.
    double x = content.x();
    const double total = imageSize.width + text.width;
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Center:
        x += (content.width() - total) / 2;
        break;
    case ContentHorizontalAlignment::Right:
        x = content.maxX() - total;
        break;
    default:
        break;
    }
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill && !image)
        text.width = std::max(0.0, titleRoom);

    // Insets only move each piece; they never change its size. The title starts right after the
    // picture's unshifted width.
    const Rect imageRect { x + shiftX(contentHorizontalAlignment(), m_imageEdgeInsets),
                           placeY(contentVerticalAlignment(), content, imageSize.height)
                               + shiftY(contentVerticalAlignment(), m_imageEdgeInsets),
                           imageSize.width, imageSize.height };
    const Rect titleRect { x + imageSize.width + shiftX(contentHorizontalAlignment(), m_titleEdgeInsets),
                           placeY(contentVerticalAlignment(), content, text.height)
                               + shiftY(contentVerticalAlignment(), m_titleEdgeInsets),
                           text.width, text.height };
    return { imageRect, titleRect };
}

Rect Button::contentRectForBounds(const Rect& bounds) const
{
    // The bounds' origin is dropped, so the content rect is always measured from (0, 0).
    return Rect { 0, 0, bounds.width(), bounds.height() }.inset(m_contentEdgeInsets);
}

Rect Button::imageRectForContentRect(const Rect& contentRect) const
{
    return placement(contentRect).image;
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const
{
    return placement(contentRect).title;
}

void Button::layoutSubviews()
{
    if (!m_titleLabel || !m_imageView)
        return; // still being built
    const Rect content = contentRectForBounds(bounds());
    const Rect imageRect = imageRectForContentRect(content);
    const Rect titleRect = titleRectForContentRect(content);
    m_imageView->setFrame(imageRect);
    m_titleLabel->setFrame(titleRect);
    // The title label's text alignment follows the content alignment, which matters once the label
    // was widened to the free width.
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
        m_titleLabel->setTextAlignment(TextAlignment::Left);
        break;
    case ContentHorizontalAlignment::Right:
        m_titleLabel->setTextAlignment(TextAlignment::Right);
        break;
    default:
        m_titleLabel->setTextAlignment(TextAlignment::Center);
        break;
    }
}

// Only the background is drawn here, stretched to the whole bounds; it is half transparent when
// disabled and adjustsImageWhenDisabled is set.
void Button::draw(DrawList& list) const
{
    auto background = currentBackgroundImage();
    if (!background)
        return;
    DrawImage item;
    item.image = background;
    item.rect = { 0, 0, bounds().width(), bounds().height() };
    item.contentMode = static_cast<int>(ContentMode::ScaleToFill);
    item.alpha = (!isEnabled() && m_adjustsImageWhenDisabled) ? 0.5 : 1.0;
    list.add(std::move(item));
}

} // namespace ui
