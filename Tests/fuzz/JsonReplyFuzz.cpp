// libFuzzer target: any body as the reply of an API action, through the HTTP
// client's classification, the reply classes and the landed models' readers.
// Nothing may crash, however deep, long or malformed the body is.

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Home/HomeScreen/newsInfoObeject.h"

#include "Platform/Net/HttpReply.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string body(reinterpret_cast<const char*>(data), size);
    const auto result = net::classifyReply(net::ReplyKind::Json, { "application/json", "text/html" }, 200,
                                           "application/json; charset=utf-8", std::move(body));
    const auto reply = ApiReply::from(result);
    // Screens copy replies into their callbacks: a copy must be as safe as the parse.
    const ApiReply copy = reply;
    std::size_t sum = copy.error() + copy.errormsg().size() + copy.id().size();
    for (const auto& element : reply.list())
        if (auto notice = newsInfoObeject::fromReplyElement(element))
            sum += notice->title.size();
    sum += foundation::jsonDepth(reply.json);
    return sum == static_cast<std::size_t>(-1) ? -1 : 0;
}
