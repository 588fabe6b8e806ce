/*
 * Declares a delegate interface in which every method has a default: the two "should" questions
 * answer true and the rest do nothing, so a delegate overrides only the events it needs. The bar
 * keeps no text of its own. Text, placeholder and first-responder calls all go straight to the
 * inner TextField, which searchField() hands out. The delegate is stored as a WeakRef. The private
 * FieldEvents object, owned through m_events, turns the field's events into these delegate calls.
 */
#pragma once
// A search field in a bar, with an optional cancel button. Its delegate hears
// editing begin and end, each text change, the keyboard's search key and the
// cancel button.

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& /*searchBar*/) {}
    virtual bool searchBarShouldEndEditing(SearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar& /*searchBar*/) {}
    // Receives the text after each edit; it is the same string text() returns at that moment.
    virtual void textDidChange(SearchBar& /*searchBar*/, const std::string& /*searchText*/) {}
    virtual void searchButtonClicked(SearchBar& /*searchBar*/) {}
    virtual void cancelButtonClicked(SearchBar& /*searchBar*/) {}
};

class SearchBar : public View {
public:
    SearchBar();
    explicit SearchBar(const Rect& frame);
    ~SearchBar() override;

    std::string className() const override { return "SearchBar"; }
    void draw(DrawList& list) const override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

    // The text lives only in the field. Each call returns a copy of the field's string.
    std::string text() const { return m_field->text(); }
    void setText(const std::string& text) { m_field->setText(text); }
    std::string placeholder() const { return m_field->placeholder(); }
    void setPlaceholder(const std::string& placeholder) { m_field->setPlaceholder(placeholder); }
    const std::optional<Color>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<Color> value) { changeProperty(m_barTintColor, std::move(value)); }
    SearchBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<SearchBarDelegate> delegate) { m_delegate = std::move(delegate); }

    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows, bool animated = false);
    bool showsScopeBar() const { return m_showsScopeBar; }
    // This only records the flag and asks for layout; layoutSubviews places no scope bar.
    void setShowsScopeBar(bool value) { if (changeProperty(m_showsScopeBar, value)) setNeedsLayout(); }
    const std::shared_ptr<TextField>& searchField() const { return m_field; }

    // The bar edits through its field.
    bool becomeFirstResponder() { return m_field->becomeFirstResponder(); }
    bool resignFirstResponder() { return m_field->resignFirstResponder(); }
    bool isFirstResponder() const { return m_field->isFirstResponder(); }

    // Fixed bar height. sizeThatFits returns it, and layout uses it to centre the 28-point field.
    static constexpr double kHeight = 44;
    static constexpr const char* kCancelTitle = "取消";

private:
    bool m_showsScopeBar { false };
    WeakRef<SearchBarDelegate> m_delegate;
    std::optional<Color> m_barTintColor;
    // Declared here and defined in the .cpp, so its TextFieldDelegate overrides stay inside the
    // bar.
    class FieldEvents;
    void build();

    std::shared_ptr<TextField> m_field;
    std::shared_ptr<DialogButtonView> m_cancelButton;
    // Owned here. The field receives it as a raw pointer, which is why the destructor detaches it
    // from the field first.
    std::unique_ptr<FieldEvents> m_events;
    // Read by layoutSubviews to keep the cancel button's width free.
    bool m_showsCancel { false };
};

using SearchBarPtr = std::shared_ptr<SearchBar>;

} // namespace ui
