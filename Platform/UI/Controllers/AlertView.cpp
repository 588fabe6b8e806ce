/*
 * Runs the modal alert: the constructor orders the titles, and show pushes the alert onto a
 * process-wide stack, hides the older ones, builds one button row per title and puts the alert
 * over the first window. draw paints the box and texts, and layoutSubviews places the rows inside
 * the same box that boxRect computes from the texts and the button count. A tap on a row comes
 * back through clickButtonAtIndex, which tells the delegate and then dismisses. Dismissing pops
 * the alert off the stack and uncovers the one below it. visible, shownAlerts and removeAll read
 * or reset that same stack.
 */
#include "Platform/UI/Controllers/AlertView.h"

#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 20;
constexpr double kTitleSize = 17;
constexpr double kMessageSize = 13;
const Color kButtonColor = Color::rgba(0, 0.478, 1, 1);

// Function-local static, so the stack exists on first use. The back entry is the alert on top, and
// the shared pointers keep every shown alert alive until it is dismissed or removed.
std::vector<std::shared_ptr<AlertView>>& shown()
{
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

} // namespace

AlertView::AlertView(std::string title, std::string message, WeakRef<AlertViewDelegate> delegate,
                     std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : m_title(std::move(title))
    , m_message(std::move(message))
    , m_delegate(std::move(delegate))
{
    // An empty cancel title means no cancel button, so m_cancelButtonIndex stays -1 and the other
    // buttons start at index 0.
    if (!cancelButtonTitle.empty()) {
        m_buttonTitles.push_back(std::move(cancelButtonTitle));
        m_cancelButtonIndex = 0;
    }
    for (auto& other : otherButtonTitles)
        m_buttonTitles.push_back(std::move(other));
}

AlertView::~AlertView() = default;

int AlertView::addButtonWithTitle(const std::string& buttonTitle)
{
    m_buttonTitles.push_back(buttonTitle);
    // Rows exist only after show has built them; before that, the new title waits for show's
    // rebuild. The returned index is the title's position, e.g. 2 after a cancel and one other.
    if (!m_buttons.empty())
        rebuildButtons();
    return static_cast<int>(m_buttonTitles.size()) - 1;
}

int AlertView::firstOtherButtonIndex() const
{
    // With a cancel button at 0 the others start at 1; an alert with only a cancel button gives
    // -1.
    const int first = m_cancelButtonIndex == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

double AlertView::textHeight(const std::string& text, double pointSize) const
{
    if (text.empty())
        return 0;
    // The bold font is picked by matching the title's size, so any text measured at 17 points is
    // measured bold. The width is the box minus padding on both sides (230), the height is
    // unbounded, and the result is rounded up to whole points.
    const Font font = pointSize == kTitleSize ? Font::boldSystemFont(pointSize) : Font::systemFont(pointSize);
    return std::ceil(measureText(text, font, { kBoxWidth - 2 * kPadding, 0 }, 0).height);
}

Rect AlertView::boxRect() const
{
    // Two buttons share one row side by side; any other count stacks one row each, e.g. three
    // buttons take 132 points. The 4-point gap appears only when both title and message are
    // present, as in draw, and the box is centred and rounded to whole points.
    const double buttons = numberOfButtons() == 2 ? kButtonHeight : kButtonHeight * numberOfButtons();
    const double height = kPadding + textHeight(m_title, kTitleSize) + (m_title.empty() || m_message.empty() ? 0 : 4)
        + textHeight(m_message, kMessageSize) + kPadding + buttons;
    const Rect b = bounds();
    return { std::round(b.midX() - kBoxWidth / 2), std::round(b.midY() - height / 2), kBoxWidth, height };
}

void AlertView::draw(DrawList& list) const
{
    const Rect box = boxRect();
    // Rounded, nearly white panel; the button rows are subviews and draw themselves over its lower
    // part.
    list.add(DrawFill { box, Color::white(0.97), 7 });
    double y = box.y() + kPadding;
    if (!m_title.empty()) {
        const double h = textHeight(m_title, kTitleSize);
        DrawText text { m_title, Font::boldSystemFont(kTitleSize), Color::black(), { box.x() + kPadding, y, box.width() - 2 * kPadding, h } };
        text.alignment = TextAlignment::Center;
        text.numberOfLines = 0;
        list.add(std::move(text));
        // The same 4-point gap that boxRect adds, so the message lands where its height was
        // reserved.
        y += h + 4;
    }
    if (!m_message.empty()) {
        const double h = textHeight(m_message, kMessageSize);
        DrawText text { m_message, Font::systemFont(kMessageSize), Color::black(), { box.x() + kPadding, y, box.width() - 2 * kPadding, h } };
        text.alignment = TextAlignment::Center;
        text.numberOfLines = 0;
        list.add(std::move(text));
    }
}

void AlertView::rebuildButtons()
{
    // Every row gets the same colour; only the cancel row differs, by being bold.
    ButtonDialog::rebuildButtons([](int) { return kButtonColor; });
    setNeedsLayout();
}

void AlertView::layoutSubviews()
{
    // There is nothing to place before show builds the rows.
    if (m_buttons.empty())
        return;
    const Rect box = boxRect();
    const int count = numberOfButtons();
    const double top = box.maxY() - (count == 2 ? kButtonHeight : kButtonHeight * count);
    // Index 0 goes left and index 1 right, so a cancel button sits on the left.
    if (count == 2) {
        for (int i = 0; i < 2; ++i)
            m_buttons[static_cast<size_t>(i)]->setFrame({ box.x() + i * box.width() / 2, top, box.width() / 2, kButtonHeight });
        return;
    }
    // Stacked: the other buttons in order, the cancel button last.
    int row = 0;
    // With a cancel at 0 and three titles, index 1 takes row 0, index 2 row 1, and the cancel row
    // 2 at the bottom.
    for (int i = 0; i < count; ++i) {
        if (i == m_cancelButtonIndex)
            continue;
        m_buttons[static_cast<size_t>(i)]->setFrame({ box.x(), top + row++ * kButtonHeight, box.width(), kButtonHeight });
    }
    if (m_cancelButtonIndex >= 0)
        m_buttons[static_cast<size_t>(m_cancelButtonIndex)]->setFrame({ box.x(), top + row * kButtonHeight, box.width(), kButtonHeight });
}

void AlertView::show()
{
    // The alert must be owned by a shared_ptr for shared_from_this; a second show of an alert
    // already on the stack does nothing.
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    auto& alerts = shown();
    if (std::find(alerts.begin(), alerts.end(), self) != alerts.end())
        return;
    // The newest alert covers the older ones until it goes.
    for (auto& older : alerts)
        older->setHidden(true);
    alerts.push_back(self);
    // Rows are built here, so titles added before show all get rows.
    rebuildButtons();
    Window* window = Window::firstWindow();
    if (window) {
        // Covers the whole window so the dimmed background takes touches outside the box; with no
        // window, the alert is stacked but not attached.
        setFrame(window->bounds());
        window->addOverlay(self);
    }
    holdTouchesAsItAppears();
}

bool AlertView::isVisible() const
{
    // True only for the top of the stack; a shown alert covered by a newer one reports false.
    return visible().get() == this;
}

void AlertView::clickButtonAtIndex(int index)
{
    // The local pointer keeps the alert alive through the delegate call and the dismissal, which
    // drops the stack's reference.
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto* d = m_delegate.get())
        d->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool /*animated*/)
{
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    auto& alerts = shown();
    // Dismissing an alert that is not shown, or dismissing it a second time, sends no delegate
    // calls.
    if (std::find(alerts.begin(), alerts.end(), self) == alerts.end())
        return;
    if (auto* d = m_delegate.get())
        d->willDismissWithButtonIndex(*this, index);
    // The alert leaves the stack before removeFromSuperview, so visible() inside didDismiss
    // already reports the alert below.
    std::erase(alerts, self);
    removeFromSuperview();
    if (!alerts.empty()) {
        // The alert under it comes up again where the click was.
        alerts.back()->setHidden(false);
        holdTouchesAsItAppears();
    }
    if (auto* d = m_delegate.get())
        d->didDismissWithButtonIndex(*this, index);
}

std::shared_ptr<AlertView> AlertView::visible()
{
    auto& alerts = shown();
    return alerts.empty() ? nullptr : alerts.back();
}

std::vector<std::shared_ptr<AlertView>> AlertView::shownAlerts()
{
    // Returns a copy, so callers can iterate while alerts are dismissed.
    return shown();
}

void AlertView::removeAll()
{
    // The stack is moved out and cleared before anything is detached; the local vector keeps the
    // alerts alive until the loop ends.
    auto alerts = std::move(shown());
    shown().clear();
    for (auto& alert : alerts)
        alert->removeFromSuperview();
}

} // namespace ui
