#pragma once

// The click events the app has recorded, oldest first, as pairs of the
// clicked resource and one more touchDB column (the screen's class id unless
// a test asks for another).

#include "Tests/Support/TouchRows.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

inline std::vector<std::pair<std::string, std::string>> clickEvents(const std::string& column = "ClassNameID")
{
    std::vector<std::pair<std::string, std::string>> events;
    for (auto& row : touchRows({ "RESOURCE_ID", column }))
        events.emplace_back(row[0], row[1]);
    return events;
}

} // namespace testsupport
