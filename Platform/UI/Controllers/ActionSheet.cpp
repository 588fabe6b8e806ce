/*
 * A modal sheet of buttons pinned to the bottom of a window. The constructor orders the titles
 * destructive first, then the others, then cancel, and the position of a title is the index the
 * delegate receives. showInView builds the buttons, covers the window as an overlay and records
 * the sheet as the visible one. panelRect sizes the panel from the button count, and draw and
 * layoutSubviews both place things inside it. A click tells the delegate, then dismisses: the
 * will-dismiss and did-dismiss calls come before and after the sheet is removed.
 */
#include "Platform/UI/Controllers/ActionSheet.h"

#include "Platform/UI/Views/Window.h"

namespace ui {

namespace {

constexpr double kButtonHeight = 44;
constexpr double kCancelGap = 8;
constexpr double kMargin = 8;

std::weak_ptr<ActionSheet>& current()
{
    // Does not own the sheet: a sheet released elsewhere reads as none.
    static std::weak_ptr<ActionSheet> sheet;
    return sheet;
}

} // namespace

ActionSheet::ActionSheet(std::string title, WeakRef<ActionSheetDelegate> delegate, std::string cancelButtonTitle,
                         std::string destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
    : m_title(std::move(title))
    , m_delegate(std::move(delegate))
{
    // Example: destructive "Delete", others "A" and "B", cancel "Cancel" give [Delete, A, B,
    // Cancel], with destructive index 0 and cancel index 3.
    if (!destructiveButtonTitle.empty()) {
        m_destructiveButtonIndex = 0;
        m_buttonTitles.push_back(std::move(destructiveButtonTitle));
    }
    for (auto& other : otherButtonTitles)
        m_buttonTitles.push_back(std::move(other));
    if (!cancelButtonTitle.empty()) {
        m_cancelButtonIndex = static_cast<int>(m_buttonTitles.size());
        m_buttonTitles.push_back(std::move(cancelButtonTitle));
    }
}

int ActionSheet::firstOtherButtonIndex() const
{
    const int first = m_destructiveButtonIndex == 0 ? 1 : 0;
    // Only a destructive and a cancel button: first is 1, which equals the cancel index, so the
    // result is -1.
    return first < numberOfButtons() && first != m_cancelButtonIndex ? first : -1;
}

Rect ActionSheet::panelRect() const
{
    const int others = numberOfButtons() - (m_cancelButtonIndex >= 0 ? 1 : 0);
    // Cancel sits apart below a gap. With three buttons, one of them cancel, and no title: 88 + 8
    // + 44 + 8 = 148, so the panel is 140 high and ends 8 above the bottom.
    const double height = titleHeight() + others * kButtonHeight
        + (m_cancelButtonIndex >= 0 ? kCancelGap + kButtonHeight : 0) + kMargin;
    const Rect b = bounds();
    return { b.x() + kMargin, b.maxY() - height, b.width() - 2 * kMargin, height - kMargin };
}

void ActionSheet::draw(DrawList& list) const
{
    const Rect panel = panelRect();
    // The grouped background stops above the gap; the cancel button gets its own fill at the
    // bottom.
    const double groupHeight = panel.height() - (m_cancelButtonIndex >= 0 ? kCancelGap + kButtonHeight : 0);
    list.add(DrawFill { { panel.x(), panel.y(), panel.width(), groupHeight }, Color::white(0.97), 4 });
    if (m_cancelButtonIndex >= 0)
        list.add(DrawFill { { panel.x(), panel.maxY() - kButtonHeight, panel.width(), kButtonHeight }, Color::white(0.97), 4 });
    if (!m_title.empty()) {
        DrawText text { m_title, Font::systemFont(13), Color::gray(), { panel.x(), panel.y(), panel.width(), titleHeight() } };
        text.alignment = TextAlignment::Center;
        list.add(std::move(text));
    }
}

void ActionSheet::layoutSubviews()
{
    // The buttons exist only once showInView has rebuilt them.
    if (m_buttons.empty())
        return;
    const Rect panel = panelRect();
    double y = panel.y() + titleHeight();
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i == m_cancelButtonIndex)
            continue;
        m_buttons[static_cast<size_t>(i)]->setFrame({ panel.x(), y, panel.width(), kButtonHeight });
        y += kButtonHeight;
    }
    if (m_cancelButtonIndex >= 0)
        m_buttons[static_cast<size_t>(m_cancelButtonIndex)]->setFrame(
            { panel.x(), panel.maxY() - kButtonHeight, panel.width(), kButtonHeight });
}

void ActionSheet::showInView(View* view)
{
    if (m_shown)
        return;
    // shared_from_this needs the sheet to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    rebuildButtons([this](int i) { return i == m_destructiveButtonIndex ? Color::red() : Color::rgba(0, 0.478, 1, 1); });
    Window* window = view ? view->window() : nullptr;
    // Falls back to the first window when the view is null or has no window; with no window at all
    // the sheet is marked shown but is not added anywhere.
    if (!window)
        window = Window::firstWindow();
    if (window) {
        setFrame(window->bounds());
        window->addOverlay(self);
    }
    setNeedsLayout();
    m_shown = true;
    current() = self;
    holdTouchesAsItAppears();
}

void ActionSheet::clickButtonAtIndex(int index)
{
    // Keeps the sheet alive while the delegate runs and the removal may drop its last owner.
    auto self = shared_from_this();
    if (auto* d = m_delegate.get())
        d->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool /*animated*/)
{
    // A second dismiss is ignored, so the delegate is never told twice.
    if (!m_shown)
        return;
    auto self = shared_from_this();
    if (auto* d = m_delegate.get())
        d->willDismissWithButtonIndex(*this, index);
    m_shown = false;
    removeFromSuperview();
    // The record is cleared only while it still names this sheet, so a sheet shown later stays
    // visible.
    if (current().lock().get() == this)
        current().reset();
    if (auto* d = m_delegate.get())
        d->didDismissWithButtonIndex(*this, index);
}

std::shared_ptr<ActionSheet> ActionSheet::visible()
{
    auto sheet = current().lock();
    return sheet && sheet->m_shown ? sheet : nullptr;
}

} // namespace ui
