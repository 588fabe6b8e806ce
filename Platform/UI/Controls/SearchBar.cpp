/*
 * Builds the bar from a rounded text field and a cancel button that starts hidden, and passes
 * their events on to the bar's delegate. It does this through a private FieldEvents object that
 * the bar owns and registers as the field's delegate and as its EditingChanged target. The
 * delegate is looked up again on every event. With no delegate, editing may begin and end, and
 * every other event does nothing. Layout gives the field a fixed 28-point height inside the
 * 44-point bar and narrows it while the cancel button shows.
 */
#include "Platform/UI/Controls/SearchBar.h"

namespace ui {

namespace {
// Width kept free at the right edge for the cancel button. layoutSubviews takes it off the field
// only while the button shows.
constexpr double kCancelWidth = 60;
}

// Turns the inner field's events into the bar's delegate calls.
class SearchBar::FieldEvents : public TextFieldDelegate, public Lifetime {
public:
    // Keeps a reference to the bar, so it must not outlive it; the bar owns it through m_events.
    explicit FieldEvents(SearchBar& bar) : m_bar(bar) {}

    bool textFieldShouldBeginEditing(TextField&) override
    {
        auto* d = m_bar.delegate();
        return d ? d->searchBarShouldBeginEditing(m_bar) : true;
    }
    void textFieldDidBeginEditing(TextField&) override
    {
        if (auto* d = m_bar.delegate())
            d->searchBarTextDidBeginEditing(m_bar);
    }
    bool textFieldShouldEndEditing(TextField&) override
    {
        auto* d = m_bar.delegate();
        return d ? d->searchBarShouldEndEditing(m_bar) : true;
    }
    void textFieldDidEndEditing(TextField&) override
    {
        if (auto* d = m_bar.delegate())
            d->searchBarTextDidEndEditing(m_bar);
    }
    // Tells the delegate that the search key was pressed, and answers false whether or not a
    // delegate is set.
    bool textFieldShouldReturn(TextField&) override
    {
        if (auto* d = m_bar.delegate())
            d->searchButtonClicked(m_bar);
        return false;
    }
    // Runs on each EditingChanged event and passes on the field's current text, read back through
    // the bar.
    void changed()
    {
        if (auto* d = m_bar.delegate())
            d->textDidChange(m_bar, m_bar.text());
    }

private:
    SearchBar& m_bar;
};

SearchBar::SearchBar()
{
    build();
    setFrame({ 0, 0, 320, kHeight });
}

SearchBar::SearchBar(const Rect& frame)
{
    build();
    setFrame(frame);
}

// searchField() hands out the field as a shared_ptr, so the field can outlive the bar while
// FieldEvents is destroyed with it. Clearing the delegate here stops the field from calling into
// the destroyed object.
SearchBar::~SearchBar()
{
    m_field->setDelegate(nullptr);
}

void SearchBar::build()
{
    // FieldEvents has to exist before the field is given it as delegate and target, so it is
    // created first.
    m_events = std::make_unique<FieldEvents>(*this);
    m_field = make<TextField>();
    m_field->setBorderStyle(TextBorderStyle::RoundedRect);
    m_field->setFont(Font::systemFont(14));
    m_field->setReturnKeyType(ReturnKeyType::Search);
    m_field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    m_field->setDelegate(m_events.get());
    m_field->addTarget(m_events.get(), &FieldEvents::changed, ControlEvents::EditingChanged);
    addSubview(m_field);
    FieldEvents* events = m_events.get();
    SearchBar* self = this;
    // The tap handler looks up the delegate at the moment of the tap, so a delegate set after
    // build() still hears the cancel button.
    m_cancelButton = make<DialogButtonView>(kCancelTitle, false, Color::white(), [events, self] {
        (void)events;
        if (auto* d = self->delegate())
            d->cancelButtonClicked(*self);
    });
    m_cancelButton->setHidden(true);
    addSubview(m_cancelButton);
}

// The animated flag is ignored. The change shows at the next layout pass.
void SearchBar::setShowsCancelButton(bool shows, bool /*animated*/)
{
    m_showsCancel = shows;
    m_cancelButton->setHidden(!shows);
    setNeedsLayout();
}

// Ignores the proposed size and returns the current width with the fixed 44-point height.
Size SearchBar::sizeThatFits(Size) const
{
    return { bounds().width(), kHeight };
}

void SearchBar::layoutSubviews()
{
    // Skips layout while the field has not been created yet.
    if (!m_field)
        return;
    const Rect b = bounds();
    const double cancel = m_showsCancel ? kCancelWidth : 0;
    // The field is inset 8 points on each side and centred vertically: y = (44 − 28) / 2 = 8. For
    // a 320-point bar with the cancel button showing, the width is 320 − 16 − 60 = 244, never less
    // than 0.
    m_field->setFrame({ 8, (kHeight - 28) / 2, std::max(0.0, b.width() - 16 - cancel), 28 });
    // The button's frame is set even while it is hidden, so showing it only changes the field's
    // width.
    m_cancelButton->setFrame({ b.width() - kCancelWidth, 0, kCancelWidth, kHeight });
}

void SearchBar::draw(DrawList& list) const
{
    // Without a tint colour the bar fills with a light grey.
    list.add(DrawFill { bounds(), m_barTintColor ? *m_barTintColor : Color::white(0.79), 0 });
}

} // namespace ui
