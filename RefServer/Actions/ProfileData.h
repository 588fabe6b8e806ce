#pragma once
// The demo data behind the student's own screens: colleges and specialties
// of the demo schools, the grades, the push messages by type, the help items
// and the feedback received. Created on first use, like the accounts tables.

#include "RefServer/DemoData.h"

#include <nlohmann/json.hpp>

#include <string>

namespace refserver::profile {

void ensureTables(DemoData& data);

// [{"id", "name"}] from a query whose columns are id and name.
nlohmann::json idNameList(DemoData& data, const std::string& sql, const std::vector<store::Value>& values = {});

} // namespace refserver::profile
