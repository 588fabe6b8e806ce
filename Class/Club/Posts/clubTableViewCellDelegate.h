#pragma once
// What a post cell reports: its comment button, a tap on one of its
// pictures, and its like button. A delegate that declines a callback through
// answers() is not sent it, as an object that lacks the method.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Controls/ImageView.h"

class clubTableViewCellDelegate {
public:
    enum class Callback { clubTableViewCellButtonClicked, clickTouch, clubTableViewCellButtonClickedWithZan };

    virtual ~clubTableViewCellDelegate() = default;
    virtual bool answers(Callback /*callback*/) const { return true; }

    // The comment button; its tag is the post's row.
    virtual void clubTableViewCellButtonClicked(ui::Button& sender) = 0;
    // A picture view of the row at indexPath.
    virtual void click(ui::ImageView& touch, const ui::IndexPath& indexPath) = 0;
    // The like button; its tag is the post's row.
    virtual void clubTableViewCellButtonClickedWithZan(ui::Button& sender) = 0;
};
