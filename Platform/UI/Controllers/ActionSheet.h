#pragma once
// A list of choices that slides up from the bottom of the window. Indices:
// the destructive button first (when there is one), then the other buttons
// in order, the cancel button last.

#include "Platform/UI/Controllers/AlertView.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& /*actionSheet*/, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(ActionSheet& /*actionSheet*/, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet& /*actionSheet*/, int /*buttonIndex*/) {}
};

class ActionSheet : public ButtonDialog {
public:
    ActionSheet(std::string title, WeakRef<ActionSheetDelegate> delegate, std::string cancelButtonTitle,
                std::string destructiveButtonTitle, std::vector<std::string> otherButtonTitles = {});

    std::string className() const override { return "ActionSheet"; }
    std::string displayText() const override { return m_title; }
    void draw(DrawList& list) const override;
    void layoutSubviews() override;

    const std::string& title() const { return m_title; }
    void setTitle(std::string title)
    {
        if (changeProperty(m_title, std::move(title)))
            setNeedsLayout();
    }
    ActionSheetDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }

    int destructiveButtonIndex() const { return m_destructiveButtonIndex; }
    int firstOtherButtonIndex() const;

    // Shows over the window that holds view (or the first window).
    void showInView(View* view);
    bool isVisible() const { return m_shown; }
    void clickButtonAtIndex(int index) override;
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The sheet now shown, or nullptr.
    static std::shared_ptr<ActionSheet> visible();

private:
    std::string m_title;
    WeakRef<ActionSheetDelegate> m_delegate;
    Rect panelRect() const;
    double titleHeight() const { return m_title.empty() ? 0 : 44; }

    int m_destructiveButtonIndex { -1 };
    bool m_shown { false };
};

using ActionSheetPtr = std::shared_ptr<ActionSheet>;

} // namespace ui
