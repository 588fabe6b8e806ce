#pragma once
// Sends one record to the statistics collector (setting STATS_URL): a form
// POST whose one field "params" carries {"datas": [record], "table": ...,
// "replace": ...} as JSON text. The collector answers with plain text.

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HttpTypes.h"

#include <functional>
#include <string>

class StatisticsUploader {
public:
    using Completion = std::function<void(const net::HttpResult&)>;

    // "replace" is "1" for "g_app", else "0".
    static foundation::Json envelope(const std::string& table, const foundation::Json& record);
    static net::HttpRequest request(const std::string& table, const foundation::Json& record);
    static void post(const std::string& table, const foundation::Json& record, Completion completion = {});
};
