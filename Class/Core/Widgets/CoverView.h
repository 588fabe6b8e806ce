#pragma once
// The dimming cover behind the login and registration pop-ups: black at 0.7
// as its background, the view itself opaque. The caller sets the frame.

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class CoverView : public ui::View {
public:
    explicit CoverView(const ui::Rect& frame = {});
    std::string className() const override { return "CoverView"; }

    // A new cover with a zero frame.
    static std::shared_ptr<CoverView> cover();

    // A cover whose taps send action to target.
    template<class T, class Method>
    static std::shared_ptr<CoverView> coverWithTarget(T&& target, Method action)
    {
        auto view = cover();
        view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(std::forward<T>(target), action));
        return view;
    }

    // Dims by the view's own alpha instead.
    void reset();
};

using CoverViewPtr = std::shared_ptr<CoverView>;
