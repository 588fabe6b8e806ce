/*
 * Provides the button rows shared by alerts and action sheets. rebuildButtons makes one
 * DialogButtonView per title and wires each row's tap back to clickButtonAtIndex with that row's
 * index. A row counts a tap only when the touch ends inside it. The dialog starts dimmed and
 * screen-sized, and holdTouchesAsItAppears makes the window drop touches for kAppearHoldSeconds.
 */
#include "Platform/UI/Controllers/ButtonDialog.h"

#include "Platform/UI/Controllers/ScreenTransitions.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace ui {

DialogButtonView::DialogButtonView(std::string title, bool bold, Color color, std::function<void()> onTap)
    : m_title(std::move(title))
    , m_bold(bold)
    , m_color(color)
    , m_onTap(std::move(onTap))
{
}

void DialogButtonView::draw(DrawList& list) const
{
    const Rect b = bounds();
    // Hairline separator along the row's top edge.
    list.add(DrawLine { { 0, 0 }, { b.width(), 0 }, Color::white(0.8), 0.5 });
    DrawText text;
    text.text = m_title;
    text.font = m_bold ? Font::boldSystemFont(17) : Font::systemFont(17);
    text.color = m_color;
    text.rect = b;
    text.alignment = TextAlignment::Center;
    list.add(std::move(text));
}

// A press does nothing; only the release decides.
void DialogButtonView::touchesBegan(const Touch&)
{
}

void DialogButtonView::touchesEnded(const Touch& touch)
{
    // A finger that slides off the row before lifting does not tap it.
    if (!pointInside(convertPointFromView(touch.windowLocation, nullptr)))
        return;
    auto keep = shared_from_this(); // the tap may take the dialog down
    if (m_onTap)
        m_onTap();
}

ButtonDialog::ButtonDialog()
{
    // Sized to the screen at construction; a subclass may give it a new frame when it is shown in
    // a window.
    setBackgroundColor(Color::black().withAlpha(0.4));
    setFrame(Screen::main().bounds());
}

std::string ButtonDialog::buttonTitleAtIndex(int index) const
{
    // A negative or too large index gives empty text rather than a read past the titles.
    if (index < 0 || index >= numberOfButtons())
        return {};
    return m_buttonTitles[static_cast<size_t>(index)];
}

int ButtonDialog::buttonIndexForTitle(const std::string& wanted) const
{
    auto it = std::find(m_buttonTitles.begin(), m_buttonTitles.end(), wanted);
    return it == m_buttonTitles.end() ? -1 : static_cast<int>(it - m_buttonTitles.begin());
}

void ButtonDialog::holdTouchesAsItAppears()
{
    ScreenTransitions::holdFor(kAppearHoldSeconds);
}

void ButtonDialog::rebuildButtons(const std::function<Color(int)>& colorOf)
{
    // Old rows go first, so repeated rebuilds never leave duplicate rows.
    for (auto& b : m_buttons)
        b->removeFromSuperview();
    m_buttons.clear();
    for (int i = 0; i < numberOfButtons(); ++i) {
        // The row's closure holds the dialog weakly because the dialog owns its rows; a strong
        // capture would keep both alive. Each closure captures its own i by value.
        std::weak_ptr<View> weakSelf = weak_from_this();
        // Only the row at the cancel index is bold; with no cancel button (-1), no row is.
        auto button = make<DialogButtonView>(m_buttonTitles[static_cast<size_t>(i)], i == m_cancelButtonIndex, colorOf(i),
                                             [weakSelf, i] {
                                                 if (auto self = weakSelf.lock())
                                                     static_cast<ButtonDialog*>(self.get())->clickButtonAtIndex(i);
                                             });
        m_buttons.push_back(button);
        addSubview(button);
    }
}

} // namespace ui
