#pragma once
// marketPublishConfig.plist among the bundle resources: an array whose first
// three elements map the publish form's category titles to the clazz values,
// its condition titles to the condition codes, and the codes back to the
// condition texts. It is read whole each time a screen or cell needs it; a
// missing file, element or entry reads as empty text.

#include <array>
#include <functional>
#include <map>
#include <string>

class MarketPublishConfig {
public:
    static constexpr const char* kFileName = "marketPublishConfig.plist";

    static MarketPublishConfig read();

    // Element 0: a category title's clazz.
    std::string clazzOfCategory(const std::string& title) const { return lookUp(kCategoryClazz, title); }
    // Element 1: a condition title's code.
    std::string codeOfCondition(const std::string& title) const { return lookUp(kConditionCode, title); }
    // Element 2: a condition code's text.
    std::string textOfCondition(const std::string& code) const { return lookUp(kConditionText, code); }

private:
    enum Table : size_t { kCategoryClazz, kConditionCode, kConditionText, kTableCount };
    using Texts = std::map<std::string, std::string, std::less<>>;

    std::string lookUp(Table table, const std::string& key) const;

    // Each entry's value as text; an element that is no dictionary is an empty table.
    std::array<Texts, kTableCount> m_tables;
};
