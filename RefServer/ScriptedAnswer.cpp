/*
 * Factories for a test's scripted answer. Each one starts from the struct's defaults (status 200,
 * a JSON content type, no delay, not dropped, used once) and sets only the fields it names. So
 * empty() is a 200 JSON answer with an empty body, and withStatus keeps the JSON content type.
 */
#include "RefServer/ScriptedAnswer.h"

#include "RefServer/JsonText.h"

namespace refserver {

ScriptedAnswer ScriptedAnswer::json(const nlohmann::json& value)
{
    ScriptedAnswer a;
    a.body = jsonText(value);
    return a;
}

ScriptedAnswer ScriptedAnswer::text(std::string body, std::string contentType)
{
    ScriptedAnswer a;
    a.body = std::move(body);
    a.contentType = std::move(contentType);
    return a;
}

ScriptedAnswer ScriptedAnswer::empty()
{
    return ScriptedAnswer {};
}

ScriptedAnswer ScriptedAnswer::withStatus(int status, std::string body)
{
    ScriptedAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

ScriptedAnswer ScriptedAnswer::noAnswer()
{
    ScriptedAnswer a;
    a.drop = true;
    a.sticky = true;
    return a;
}

} // namespace refserver
