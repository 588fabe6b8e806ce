#pragma once
// What a notice cell reports: a tap on its More button and a tap on one of
// its pictures. A delegate may decline either callback through answers(); the
// cell then sends nothing, as it would to an object that lacks the method.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/IndexPath.h"

class BottomNoticeCellDelegate {
public:
    enum class Callback { BottomNoticeCellDidClick, clickTouch };

    virtual ~BottomNoticeCellDelegate() = default;

    // Whether the delegate takes the callback; every delegate takes both unless it says otherwise.
    virtual bool answers(Callback /*callback*/) const { return true; }

    // The More button; its tag is the row.
    virtual void BottomNoticeCellDidClick(ui::Button& sender) = 0;
    // A picture view (tag 0, 1 or 2) of the row at indexPath.
    virtual void click(ui::ImageView& touch, const ui::IndexPath& indexPath) = 0;
};
