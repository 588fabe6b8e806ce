#pragma once
// marketPublishConfig.plist among the bundle resources: an array whose first
// three elements map the publish form's category titles to the clazz values,
// its condition titles to the condition codes, and the codes back to the
// condition texts. It is read whole each time a screen or cell needs it; a
// missing file, element or entry reads as empty text.

#include "Platform/Foundation/Value.h"

#include <string>

class MarketPublishConfig {
public:
    static constexpr const char* kFileName = "marketPublishConfig.plist";

    static MarketPublishConfig read();

    // Element 0: a category title's clazz.
    std::string clazzOfCategory(const std::string& title) const { return lookUp(0, title); }
    // Element 1: a condition title's code.
    std::string codeOfCondition(const std::string& title) const { return lookUp(1, title); }
    // Element 2: a condition code's text.
    std::string textOfCondition(const std::string& code) const { return lookUp(2, code); }

private:
    std::string lookUp(size_t element, const std::string& key) const;

    foundation::Json m_elements = foundation::Json::array();
};
