#pragma once
// Taps through the window's touch path on what the user sees: a text, a tag
// or a view, the way the script driver finds them.

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace timetabletest {

inline ui::Point centreOnScreen(const ui::View& view)
{
    return view.convertPointToView(view.bounds().center(), nullptr);
}

inline ::testing::AssertionResult tapView(ui::Window& window, const ui::View* view)
{
    if (!view)
        return ::testing::AssertionFailure() << "nothing to tap";
    window.layoutIfNeeded(); // the view's place is known once the window has laid out
    if (!window.tap(centreOnScreen(*view)))
        return ::testing::AssertionFailure() << "the tap went nowhere";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult tapText(ui::Window& window, const std::string& text)
{
    auto* view = desktop::topmostVisible(window, [&](const ui::View& v) { return v.displayText() == text; });
    if (!view)
        return ::testing::AssertionFailure() << "nothing visible shows \"" << text << "\"";
    return tapView(window, view);
}

inline ::testing::AssertionResult tapTag(ui::Window& window, int tag)
{
    auto* view = desktop::topmostVisible(window, [&](const ui::View& v) { return v.tag() == tag; });
    if (!view)
        return ::testing::AssertionFailure() << "nothing visible has tag " << tag;
    return tapView(window, view);
}

} // namespace timetabletest
