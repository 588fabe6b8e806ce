#pragma once
// One page of the emoticon keyboard: up to 28 faces, 7 to a row, over the
// background picture. The faces are named "0" to "98"; a tap reports the
// name, and the screen appends the emoticon code "[name]" to its text.

#include "Class/Club/ReplyPanels/ExpressionViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <string>

class ExpressionView : public ui::View {
public:
    explicit ExpressionView(const ui::Rect& frame);
    std::string className() const override { return "ExpressionView"; }

    static constexpr int kFaceCount = 99;
    static constexpr int kFacesPerPage = 28;
    static constexpr int kFacesPerRow = 7;
    static constexpr int kRowsPerPage = 4;
    static constexpr int kPageCount = 4;
    static constexpr const char* kBackgroundPicture = "expressionBackground";
    // The background picture's size: wider than a page.
    static constexpr double kBackgroundWidth = 320;
    static constexpr double kBackgroundHeight = 186;

    ui::WeakRef<ExpressionViewDelegate> delegate;

    // Adds the face buttons of page, each of size, at (width × column, height × row).
    void loadFacialView(int page, ui::Size size);
    void selected(ui::Button& sender);

    // The face's name a button carries (its tag).
    static std::string faceName(const ui::Button& button) { return std::to_string(button.tag()); }
    // "[" + faceName + "]".
    static std::string emoticonCode(const std::string& faceName) { return "[" + faceName + "]"; }
    // The text with the face's code at its end (never at a cursor).
    static std::string appendingEmoticon(const std::string& text, const std::string& faceName)
    {
        return text + emoticonCode(faceName);
    }
};
