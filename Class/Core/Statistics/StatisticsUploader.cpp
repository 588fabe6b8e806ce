#include "Class/Core/Statistics/StatisticsUploader.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"

foundation::Json StatisticsUploader::envelope(const std::string& table, const foundation::Json& record)
{
    return {
        { "datas", foundation::Json::array({ record }) },
        { "table", table },
        { "replace", table == "g_app" ? "1" : "0" },
    };
}

net::HttpRequest StatisticsUploader::request(const std::string& table, const foundation::Json& record)
{
    net::HttpRequest request;
    request.method = "POST";
    request.url = foundation::Settings::get("STATS_URL");
    // A text that is not valid UTF-8 (a typed account, say) must not stop the upload.
    request.form = { { "params", envelope(table, record).dump(-1, ' ', false, foundation::Json::error_handler_t::replace) } };
    // The client labels a form body "application/x-www-form-urlencoded; charset=utf-8" itself.
    request.replyKind = net::ReplyKind::Raw;
    request.acceptedContentTypes = { "text/plain" };
    return request;
}

void StatisticsUploader::post(const std::string& table, const foundation::Json& record, Completion completion)
{
    net::HttpClient::shared().send(request(table, record), [completion = std::move(completion)](const net::HttpResult& result) {
        if (completion)
            completion(result);
    });
}
