#pragma once
// A read-only text: one DrawText over its bounds.

#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace ui {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    std::string className() const override { return "Label"; }
    std::string displayText() const override { return attributedText ? attributedText->string() : text; }

    std::string text;
    // Styled text, shown in place of text when set; its runs never pass as markup.
    std::optional<AttributedString> attributedText;
    Font font { Font::systemFont(17) };
    Color textColor { Color::black() };
    Color highlightedTextColor { Color::white() };
    bool highlighted { false };
    bool enabled { true };
    TextAlignment textAlignment { TextAlignment::Left };
    int numberOfLines { 1 }; // 0: as many as the bounds hold
    LineBreakMode lineBreakMode { LineBreakMode::TruncateTail };

    // The size the text needs; a width or height of 0 in size means unlimited.
    Size sizeThatFits(Size size) const override;
    void draw(DrawList& list) const override;
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace ui
