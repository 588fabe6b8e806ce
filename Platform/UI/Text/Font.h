#pragma once
// A font as the screens ask for it: the system font at a size, bold or not,
// or a named family. Text is measured and painted with Pango from these.

#include <string>

namespace ui {

struct Font {
    std::string family; // empty: the system font (wqy-microhei covers Chinese)
    double pointSize { 17 };
    bool bold { false };

    static Font systemFont(double size) { return { {}, size, false }; }
    static Font boldSystemFont(double size) { return { {}, size, true }; }
    static Font named(std::string family, double size) { return { std::move(family), size, false }; }
    bool operator==(const Font&) const = default;
};

} // namespace ui

namespace ui {

enum class TextAlignment { Left, Center, Right };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

} // namespace ui
