/*
 * Builds styled text as runs, skipping empty text so that no run is empty and merging text into
 * the last run when its style matches.
 */
#include "Platform/UI/Text/AttributedString.h"

namespace ui {

void AttributedString::append(const std::string& text, const TextStyle& style)
{
    if (text.empty())
        return;
    if (!m_runs.empty() && m_runs.back().style == style)
        m_runs.back().text += text;
    else
        m_runs.push_back({ text, style });
}

std::string AttributedString::string() const
{
    std::string text;
    for (const auto& run : m_runs)
        text += run.text;
    return text;
}

} // namespace ui
