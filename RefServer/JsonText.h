#pragma once
// The text of every JSON reply the servers send. A stored value that is not
// UTF-8 (a row written before fields were checked, a file of an older run)
// goes out with replacement characters instead of making the dump throw,
// so one bad row can never turn a list into an error.

#include <nlohmann/json.hpp>

#include <string>

namespace refserver {

inline std::string jsonText(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace refserver
