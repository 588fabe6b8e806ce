#pragma once
// A modal alert over the whole window: title, message and buttons. The cancel
// button, when there is one, has index 0; the other buttons follow in order.
// A tap on a button tells the delegate clickedButtonAtIndex, then dismisses
// the alert (willDismiss, didDismiss).

#include "Platform/UI/Controllers/ButtonDialog.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView& /*alertView*/, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(AlertView& /*alertView*/, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView& /*alertView*/, int /*buttonIndex*/) {}
};

class AlertView : public ButtonDialog {
public:
    AlertView(std::string title, std::string message, WeakRef<AlertViewDelegate> delegate,
              std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    std::string className() const override { return "AlertView"; }
    std::string displayText() const override { return m_title; }
    void draw(DrawList& list) const override;
    void layoutSubviews() override;

    // The box's height follows the texts: each marks layout.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title)
    {
        if (changeProperty(m_title, std::move(title)))
            setNeedsLayout();
    }
    const std::string& message() const { return m_message; }
    void setMessage(std::string message)
    {
        if (changeProperty(m_message, std::move(message)))
            setNeedsLayout();
    }
    AlertViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }

    int addButtonWithTitle(const std::string& title);
    int firstOtherButtonIndex() const;

    void show();
    bool isVisible() const;
    // As a tap on the button: the delegate hears clickedButtonAtIndex, then the alert goes.
    void clickButtonAtIndex(int index) override;
    // Dismisses without clickedButtonAtIndex (willDismiss and didDismiss still run).
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The alert the user sees now (the latest shown that is still up), or nullptr.
    static std::shared_ptr<AlertView> visible();
    static std::vector<std::shared_ptr<AlertView>> shownAlerts();
    // Takes every alert down without telling delegates (a fresh start for tests and the driver).
    static void removeAll();

private:
    std::string m_title;
    std::string m_message;
    WeakRef<AlertViewDelegate> m_delegate;
    Rect boxRect() const;
    double textHeight(const std::string& text, double pointSize) const;
    void rebuildButtons();
};

using AlertViewPtr = std::shared_ptr<AlertView>;

} // namespace ui
