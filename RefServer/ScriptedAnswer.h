#pragma once
// An answer a test puts in place of what the server would normally say for
// one path: a body, a status, a content type, a delay, or no answer at all.

#include <nlohmann/json.hpp>

#include <string>

namespace refserver {

struct ScriptedAnswer {
    // Delays are for tests: the server never lets one hold a worker longer.
    static constexpr double kMaxDelay = 30;

    int status { 200 };
    std::string contentType { "application/json" };
    std::string body;
    double delay { 0 };    // real seconds before answering (kept short; at most kMaxDelay)
    bool drop { false };   // close the connection without a byte of answer
    bool sticky { false }; // answer every request, not only the next one

    static ScriptedAnswer json(const nlohmann::json& value);
    static ScriptedAnswer text(std::string body, std::string contentType = "text/plain; charset=utf-8");
    static ScriptedAnswer empty();
    static ScriptedAnswer withStatus(int status, std::string body = {});
    // Sticky: a client retries a request once when a reused connection closes
    // without an answer, and the retry must meet the same silence.
    static ScriptedAnswer noAnswer();

    ScriptedAnswer& after(double seconds) & { delay = seconds; return *this; }
    ScriptedAnswer& as(std::string type) & { contentType = std::move(type); return *this; }
    ScriptedAnswer& always() & { sticky = true; return *this; }
    // On a temporary the answer moves on, so a body of megabytes is not
    // copied when the chain is handed to RefServer::script.
    ScriptedAnswer&& after(double seconds) && { return std::move(after(seconds)); }
    ScriptedAnswer&& as(std::string type) && { return std::move(as(std::move(type))); }
    ScriptedAnswer&& always() && { return std::move(always()); }
};

} // namespace refserver
