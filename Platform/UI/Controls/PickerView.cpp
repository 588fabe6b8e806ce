/*
 * Keeps one Component per wheel: its row count, selection, fractional middle position and the row
 * views in sight, all taken from the data source and delegate on reload. layoutComponents shares
 * out the width among the wheels, and layoutRows then builds, recycles and places the row views
 * around each wheel's position. Input arrives three ways: the pan recognizer turning a wheel,
 * touchesEnded for a tap, and turnByWheel for a mouse wheel. Each ends in settle, which fixes the
 * row and tells the delegate only when it changed. m_dragComponent marks the wheel under a finger;
 * reloads and programmatic selection of that wheel reset it to -1.
 */
#include "Platform/UI/Controls/PickerView.h"

#include "Platform/UI/Text/Label.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Seconds of the release speed a turning wheel keeps going, as scroll views do.
constexpr double kReleaseProjection = 0.35;

// Only row views that are Labels are tinted, the selected row with the first color and every other
// row with the second.
const Color kSelectedRowColor = Color::black();
const Color kOtherRowColor = Color::gray();
// Color of the two indicator lines that draw puts above and below the middle row.
const Color kIndicatorColor = Color::rgb255(200, 199, 204);

} // namespace

// The pan recognizer turns the wheels; the columns take no touches, so taps reach touchesEnded on
// the picker itself.
PickerView::PickerView(const Rect& frame) : View(frame)
{
    m_pan = std::make_shared<PanGestureRecognizer>();
    m_pan->addTarget(this, &PickerView::handlePan);
    addGestureRecognizer(m_pan);
}

// Both the data source and the delegate feed counts, heights and titles, so setting either reloads
// every component.
void PickerView::setDataSource(WeakRef<PickerViewDataSource> dataSource)
{
    m_dataSource = dataSource;
    reloadAllComponents();
}

void PickerView::setDelegate(WeakRef<PickerViewDelegate> delegate)
{
    m_delegate = delegate;
    reloadAllComponents();
}

// Out-of-range components answer 0 rows, an empty size, or -1 as the selection.
int PickerView::numberOfRowsInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return m_components[static_cast<size_t>(component)].rows;
}

Size PickerView::rowSizeForComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return {};
    const Component& c = m_components[static_cast<size_t>(component)];
    return { c.width, c.rowHeight };
}

int PickerView::selectedRowInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return -1;
    return m_components[static_cast<size_t>(component)].selected;
}

// Selection and position jump together to the clamped row, so the wheel shows it at once: row 9 on
// a 5-row wheel selects row 4. A wheel without rows ignores the call.
void PickerView::selectRow(int row, int component, bool)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Component& c = m_components[static_cast<size_t>(component)];
    if (c.rows <= 0)
        return;
    c.selected = std::clamp(row, 0, c.rows - 1);
    c.position = c.selected;
    if (m_dragComponent == component)
        m_dragComponent = -1; // the program's choice wins over a finger still on the wheel
    layoutRows(component);
}

// Drops the row views from the column and forgets the spare ones, so the next layout asks the
// delegate for every row afresh.
void PickerView::clearRows(Component& component)
{
    for (auto& [row, view] : component.shown)
        view->removeFromSuperview();
    component.shown.clear();
    component.spare.clear();
}

// Negative row counts count as 0. A row height of 0 or less, kAutomatic included, falls back to
// kDefaultRowHeight. The old selection is clamped into the new rows: selected 7 and a reload to 3
// rows gives 2, while 0 rows gives -1 with position 0. The column view is made once and kept over
// reloads.
void PickerView::loadComponent(Component& component, int index)
{
    clearRows(component);
    auto* source = m_dataSource.get();
    component.rows = source ? std::max(0, source->numberOfRowsInComponent(*this, index)) : 0;
    if (component.rows == 0)
        component.selected = -1;
    else
        component.selected = std::clamp(component.selected, 0, component.rows - 1);
    component.position = std::max(0, component.selected);
    auto* delegate = m_delegate.get();
    const double height = delegate ? delegate->rowHeightForComponent(*this, index) : PickerViewDelegate::kAutomatic;
    component.rowHeight = height > 0 ? height : kDefaultRowHeight;
    if (!component.column) {
        component.column = make<View>();
        component.column->setClipsToBounds(true);
        // Touches go to the picker, which knows the wheels.
        component.column->setUserInteractionEnabled(false);
    }
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    if (m_dragComponent == component)
        m_dragComponent = -1;
    // A strong reference holds the picker alive through the calls out to the data source and
    // delegate.
    auto keepAlive = weak_from_this().lock();
    loadComponent(m_components[static_cast<size_t>(component)], component);
    layoutRows(component);
}

void PickerView::reloadAllComponents()
{
    auto keepAlive = weak_from_this().lock();
    m_dragComponent = -1;
    auto* source = m_dataSource.get();
    const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Wheels beyond the new count lose their rows and columns before the vector shrinks.
    for (size_t i = static_cast<size_t>(count); i < m_components.size(); ++i) {
        clearRows(m_components[i]);
        m_components[i].column->removeFromSuperview();
    }
    // Resizing keeps the surviving Components, so their selections carry over through
    // loadComponent's clamp.
    m_components.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Component& c = m_components[static_cast<size_t>(i)];
        loadComponent(c, i);
        // Only new columns are added; kept ones are already subviews.
        if (c.column->superview() != this)
            addSubview(c.column);
    }
    layoutComponents();
}

void PickerView::layoutSubviews()
{
    layoutComponents();
}

// Delegate widths of 0 or more are fixed; negative ones share what is left after margins, gaps and
// fixed widths, never below 0. The whole set is then centered. Example: width 320, three wheels,
// one fixed at 100: available = 320 − 20 − 10 = 290, share = (290 − 100) / 2 = 95, total = 10 +
// 100 + 190 = 300, first x = 10.
void PickerView::layoutComponents()
{
    auto* delegate = m_delegate.get();
    const double available = bounds().width() - 2 * kSideMargin
        - kComponentGap * std::max(0, numberOfComponents() - 1);
    double fixed = 0;
    int automatic = 0;
    std::vector<double> asked;
    for (int i = 0; i < numberOfComponents(); ++i) {
        const double w = delegate ? delegate->widthForComponent(*this, i) : PickerViewDelegate::kAutomatic;
        asked.push_back(w);
        if (w >= 0)
            fixed += w;
        else
            ++automatic;
    }
    const double share = automatic ? std::max(0.0, (available - fixed) / automatic) : 0;
    double total = kComponentGap * std::max(0, numberOfComponents() - 1);
    for (int i = 0; i < numberOfComponents(); ++i) {
        Component& c = m_components[static_cast<size_t>(i)];
        c.width = asked[static_cast<size_t>(i)] >= 0 ? asked[static_cast<size_t>(i)] : share;
        total += c.width;
    }
    double x = (bounds().width() - total) / 2;
    for (int i = 0; i < numberOfComponents(); ++i) {
        Component& c = m_components[static_cast<size_t>(i)];
        c.column->setFrame({ x, 0, c.width, bounds().height() });
        x += c.width + kComponentGap;
        layoutRows(i);
    }
}

void PickerView::layoutRows(int index)
{
    Component& c = m_components[static_cast<size_t>(index)];
    const double height = bounds().height();
    // Rows within half the view (plus one) of the middle are shown.
    const int reach = static_cast<int>(std::ceil(height / 2 / c.rowHeight)) + 1;
    // Example: height 216 and row height 32 give reach = ceil(3.375) + 1 = 5; at position 2.4 rows
    // 0 to 8 are shown, clamped to the rows. With no rows, last is -1, so every shown view is
    // dropped and none is built.
    const int first = c.rows ? std::max(0, static_cast<int>(std::floor(c.position)) - reach) : 0;
    const int last = c.rows ? std::min(c.rows - 1, static_cast<int>(std::ceil(c.position)) + reach) : -1;

    // Views of rows leaving the range go into spare only once the delegate has given a custom
    // view; title labels are simply dropped and rebuilt.
    for (auto it = c.shown.begin(); it != c.shown.end();) {
        if (it->first < first || it->first > last) {
            it->second->removeFromSuperview();
            if (c.customViews)
                c.spare.push_back(it->second);
            it = c.shown.erase(it);
        } else {
            ++it;
        }
    }
    auto* delegate = m_delegate.get();
    for (int row = first; row <= last; ++row) {
        // operator[] inserts an empty entry for a row not yet shown, which the block below fills.
        auto& view = c.shown[row];
        if (!view) {
            std::shared_ptr<View> reusing;
            if (!c.spare.empty()) {
                reusing = c.spare.back();
                c.spare.pop_back();
            }
            // The delegate may return the spare view, a new view, or nullptr for a title label.
            if (delegate)
                view = delegate->viewForRow(*this, row, index, reusing);
            // customViews turns on with the first custom view and stays on.
            c.customViews = c.customViews || view != nullptr;
            if (!view) {
                auto label = make<Label>();
                label->setFont(m_rowFont);
                label->setTextAlignment(TextAlignment::Center);
                // The delegate is looked up again after each call out to it, so one gone during
                // viewForRow is not called.
                label->setText((delegate = m_delegate.get()) ? delegate->titleForRow(*this, row, index) : std::string {});
                view = label;
            }
            c.column->addSubview(view);
        }
        // Rows sit one rowHeight apart around the middle: at position 2.4 with height 216 and
        // rowHeight 32, row 3 is centered at 108 + 0.6 × 32 = 127.2.
        const double middle = height / 2 + (row - c.position) * c.rowHeight;
        view->setFrame({ 0, middle - c.rowHeight / 2, c.width, c.rowHeight });
        if (auto* label = dynamic_cast<Label*>(view.get()))
            label->setTextColor(row == c.selected ? kSelectedRowColor : kOtherRowColor);
        delegate = m_delegate.get();
    }
}

std::shared_ptr<View> PickerView::viewForRow(int row, int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return nullptr;
    const Component& c = m_components[static_cast<size_t>(component)];
    auto it = c.shown.find(row);
    return it == c.shown.end() ? nullptr : it->second;
}

// Two lines across the whole width frame the tallest wheel's row height around the vertical
// middle.
void PickerView::draw(DrawList& list) const
{
    if (!m_showsSelectionIndicator)
        return;
    double rowHeight = kDefaultRowHeight;
    for (auto& c : m_components)
        rowHeight = std::max(rowHeight, c.rowHeight);
    const Rect b = bounds();
    const double top = b.height() / 2 - rowHeight / 2, bottom = b.height() / 2 + rowHeight / 2;
    list.add(DrawLine { { 0, top }, { b.width(), top }, kIndicatorColor, 0.5 });
    list.add(DrawLine { { 0, bottom }, { b.width(), bottom }, kIndicatorColor, 0.5 });
}

// Each column's hit band reaches half a gap beyond each side, so a point in a gap goes to the
// nearer column; points in the side margins give -1.
int PickerView::componentAt(double x) const
{
    for (int i = 0; i < numberOfComponents(); ++i) {
        const Rect f = m_components[static_cast<size_t>(i)].column->frame();
        if (x >= f.minX() - kComponentGap / 2 && x < f.maxX() + kComponentGap / 2)
            return i;
    }
    return -1;
}

// Rounds the offset from the middle, in rows, onto the position. A tap 40 points below the middle
// with rowHeight 32 at position 3 gives 3 + 1.25, which is row 4. The component must be valid.
int PickerView::rowAt(int component, double y) const
{
    const Component& c = m_components[static_cast<size_t>(component)];
    if (c.rows <= 0)
        return -1;
    const double offset = (y - bounds().height() / 2) / c.rowHeight;
    return std::clamp(static_cast<int>(std::lround(c.position + offset)), 0, c.rows - 1);
}

// before is the row held when the input began; the delegate hears didSelectRow only when the new
// row differs from it.
void PickerView::settle(int component, int row, int before)
{
    Component& c = m_components[static_cast<size_t>(component)];
    c.selected = row;
    c.position = row;
    layoutRows(component);
    if (row == before)
        return;
    auto keepAlive = weak_from_this().lock();
    if (auto* delegate = m_delegate.get())
        delegate->didSelectRow(*this, row, component);
}

void PickerView::handlePan(PanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case GestureRecognizerState::Began: {
        const Point now = pan.locationInView(this);
        const Point moved = pan.translationInView(this);
        // The wheel is chosen where the drag started, the current location less the translation,
        // and a wheel without rows is not dragged.
        m_dragComponent = componentAt(now.x - moved.x);
        if (m_dragComponent >= 0 && m_components[static_cast<size_t>(m_dragComponent)].rows <= 0)
            m_dragComponent = -1;
        if (m_dragComponent >= 0)
            m_dragStartRow = m_components[static_cast<size_t>(m_dragComponent)].selected;
        // Began falls through to Changed, so the first movement already turns the wheel.
        [[fallthrough]];
    }
    case GestureRecognizerState::Changed: {
        if (m_dragComponent < 0)
            return;
        // Example: start row 5, dragging up 64 points with rowHeight 32 gives position 5 − (−64 /
        // 32) = 7.
        Component& c = m_components[static_cast<size_t>(m_dragComponent)];
        // Dragging up brings later rows to the middle.
        c.position = std::clamp(m_dragStartRow - pan.translationInView(this).y / c.rowHeight, 0.0,
                                static_cast<double>(c.rows - 1));
        layoutRows(m_dragComponent);
        break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
        if (m_dragComponent < 0)
            return;
        const int component = m_dragComponent;
        m_dragComponent = -1;
        Component& c = m_components[static_cast<size_t>(component)];
        // The release speed is carried kReleaseProjection seconds on: position 4.2, an upward
        // velocity of −300 and rowHeight 32 give 4.2 + 300 × 0.35 / 32 ≈ 7.48, rounded to row 7. A
        // cancelled drag settles like an ended one.
        const double projected = c.position - pan.velocityInView(this).y * kReleaseProjection / c.rowHeight;
        const int row = std::clamp(static_cast<int>(std::lround(projected)), 0, c.rows - 1);
        // Compared with the row when the drag began, so a drag ending there tells the delegate
        // nothing.
        settle(component, row, m_dragStartRow);
        break;
    }
    default:
        break;
    }
}

bool PickerView::canTurnByWheel(Point location, double steps) const
{
    // A wheel under a finger is not turned; positive steps need a later row, negative ones an
    // earlier row.
    if (m_dragComponent >= 0 || steps == 0)
        return false;
    const int component = componentAt(location.x);
    if (component < 0)
        return false;
    const Component& c = m_components[static_cast<size_t>(component)];
    return c.rows > 0 && (steps > 0 ? c.selected < c.rows - 1 : c.selected > 0);
}

bool PickerView::turnByWheel(Point location, double steps)
{
    if (!canTurnByWheel(location, steps))
        return false;
    const int component = componentAt(location.x);
    // Another wheel, or a turn the other way, starts afresh.
    if (component != m_wheelComponent || m_wheelFraction * steps < 0)
        m_wheelFraction = 0;
    m_wheelComponent = component;
    m_wheelFraction += steps;
    // The tiny nudge lets steps such as three thirds count as a whole row despite rounding; trunc
    // keeps the sign, so 0.4 + 0.4 + 0.4 turns 1 row and keeps 0.2.
    const double rows = std::trunc(m_wheelFraction + (m_wheelFraction > 0 ? 1e-9 : -1e-9));
    m_wheelFraction -= rows;
    // Short of a whole step nothing turns, and the fraction waits for the next call.
    if (rows == 0)
        return false;
    const Component& c = m_components[static_cast<size_t>(component)];
    const int before = c.selected;
    const int row = std::clamp(before + static_cast<int>(rows), 0, c.rows - 1);
    settle(component, row, before);
    return true;
}

// Only the end of a touch acts here; drags are the pan recognizer's.
void PickerView::touchesBegan(const Touch&) {}

void PickerView::touchesMoved(const Touch&) {}

// A tap outside the picker or off every column does nothing; otherwise the row under it becomes
// the selection, even far from the middle, and tapping the selected row tells no one.
void PickerView::touchesEnded(const Touch& touch)
{
    const Point p = locationInView(touch, this);
    if (!pointInside(p))
        return;
    const int component = componentAt(p.x);
    if (component < 0)
        return;
    const int row = rowAt(component, p.y);
    if (row < 0)
        return;
    settle(component, row, m_components[static_cast<size_t>(component)].selected);
}

void PickerView::touchesCancelled(const Touch&) {}

} // namespace ui
