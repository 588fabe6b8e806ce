#pragma once
// A date pattern split into literal text and fields ("yyyy" is the field y of
// width 4).

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

struct DatePatternToken {
    char letter { 0 }; // 0 for literal text
    int width { 0 };
    std::string literal;

    bool isField() const { return letter != 0; }
    // A field written as digits (not a name).
    bool isNumeric() const;
};

std::vector<DatePatternToken> tokenizeDatePattern(std::string_view pattern);

} // namespace foundation
