/*
 * Splits a date pattern into field tokens and literal text in one left-to-right scan.
 * appendLiteral merges adjacent text into a single literal token, so "yyyy-MM-dd 'at' h" gives y4,
 * "-", M2, "-", d2, " at ", h1.
 */
#include "Platform/Foundation/DatePattern.h"

namespace foundation {

namespace {

bool isPatternLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSupportedLetter(char c) { return std::string_view("yYMdHhmsaE").find(c) != std::string_view::npos; }

void appendLiteral(std::vector<DatePatternToken>& tokens, std::string_view text)
{
    if (text.empty())
        return;
    // A new literal token starts only at the beginning or after a field; otherwise the text joins
    // the last literal.
    if (tokens.empty() || tokens.back().isField())
        tokens.push_back({});
    tokens.back().literal.append(text);
}

} // namespace

bool DatePatternToken::isNumeric() const
{
    switch (letter) {
    case 'y': case 'Y': case 'd': case 'H': case 'h': case 'm': case 's':
        return true;
    case 'M':
        // Months written as MMM or wider are names, so they are read and written as text.
        return width <= 2;
    default:
        return false;
    }
}

std::vector<DatePatternToken> tokenizeDatePattern(std::string_view pattern)
{
    std::vector<DatePatternToken> tokens;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            // Two quotes outside quoted text stand for a single quote.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                appendLiteral(tokens, "'");
                i += 2;
                continue;
            }
            // Quoted text runs to the next lone quote; '' inside stands for a quote.
            ++i;
            // A quote that is never closed takes the rest of the pattern as literal text.
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        appendLiteral(tokens, "'");
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                appendLiteral(tokens, pattern.substr(i, 1));
                ++i;
            }
            continue;
        }
        if (isPatternLetter(c)) {
            size_t run = i;
            while (run < pattern.size() && pattern[run] == c)
                ++run;
            // A letter with no field here, such as G or z, stays literal text for its whole run.
            if (isSupportedLetter(c))
                tokens.push_back({ c, static_cast<int>(run - i), {} });
            else
                appendLiteral(tokens, pattern.substr(i, run - i));
            i = run;
            continue;
        }
        appendLiteral(tokens, pattern.substr(i, 1));
        ++i;
    }
    return tokens;
}

} // namespace foundation
