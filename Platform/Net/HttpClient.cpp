/*
 * Turns caller requests into prepared transfers, hands them to the shared engine, and reports each
 * outcome back on the main run loop. send gives each task a fresh id and counts the I/O as
 * started. It then checks the request with prepare; a rejected request is delivered as a transport
 * failure without reaching the engine. HttpTask::deliver posts to the main loop, where complete
 * logs the outcome and runs the completion once, and ioFinished balances send's ioStarted. cancel
 * and complete share m_finished and m_cancelled, so a cancelled task is logged but its completion
 * never runs.
 */
#include "Platform/Net/HttpClient.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/PlatformSettings.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpEngine.h"
#include "Platform/Net/HttpMultipart.h"
#include "Platform/Net/HttpReply.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace net {
namespace {

const char* outcomeName(HttpOutcome outcome)
{
    switch (outcome) {
    case HttpOutcome::Reply: return "Reply";
    case HttpOutcome::Empty: return "Empty";
    case HttpOutcome::Failure: return "Failure";
    }
    return "?";
}

// Method, host[:port] and path: the query may carry codes, tokens and
// signatures, and user info may carry a password, so neither is logged.
std::string logLabel(const std::string& method, const std::string& url)
{
    std::string where = "(unparsable address)";
    if (CURLU* parts = curl_url()) {
        if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
            char* host = nullptr;
            char* port = nullptr;
            char* path = nullptr;
            curl_url_get(parts, CURLUPART_HOST, &host, 0);
            curl_url_get(parts, CURLUPART_PORT, &port, 0);
            curl_url_get(parts, CURLUPART_PATH, &path, 0);
            where = std::string(host ? host : "") + (port ? std::string(":") + port : "") + (path ? path : "");
            curl_free(host);
            curl_free(port);
            curl_free(path);
        }
        curl_url_cleanup(parts);
    }
    return method + " " + where;
}

long milliseconds(double seconds)
{
    // Rounds to whole milliseconds, never below 1: 0.0004 s rounds to 0 and is raised to 1, so a
    // tiny timeout is never turned into libcurl's 0, which means no timeout at all.
    return std::max(1L, std::lround(seconds * 1000.0));
}

bool isHeaderSafe(const std::string& text)
{
    // CR or LF would end the header line and start a new one, and NUL would cut it short, so any
    // of them makes the text unusable in a header.
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Fills the transfer, or says why the request cannot be sent.
std::optional<std::string> prepare(HttpRequest& request, PreparedTransfer& transfer)
{
    // Only GET and POST are accepted; a GET carries no body, and a POST carries form fields or one
    // file, never both.
    if (request.method != "GET" && request.method != "POST")
        return "unsupported method";
    if (request.method == "GET" && (!request.form.empty() || request.file))
        return "a GET request carries no body";
    if (!request.form.empty() && request.file)
        return "a request carries either form fields or a file, not both";

    transfer.method = request.method;
    transfer.url = appendQuery(request.url, request.query);
    transfer.replyKind = request.replyKind;
    // The accepted types are moved out, so prepare consumes the request; send reads only the
    // label, which it took before this call.
    transfer.acceptedContentTypes = std::move(request.acceptedContentTypes);
    transfer.maxReplyRows = request.maxReplyRows;

    using foundation::Settings;
    // The settings' ranges keep every value a conversion can hold.
    double timeout = request.timeout > 0 ? request.timeout : Settings::number(foundation::kHttpTimeout);
    // The connect timeout never exceeds the whole timeout: a 5 s request timeout with a 30 s
    // connect setting gives 5000 ms for both.
    double connectTimeout = std::min(timeout, Settings::number(foundation::kHttpConnectTimeout));
    transfer.timeoutMs = milliseconds(timeout);
    transfer.connectTimeoutMs = milliseconds(connectTimeout);
    // Replies come from outside: one that never ends must not take all memory.
    transfer.maxReplyBytes = static_cast<std::size_t>(Settings::number(foundation::kHttpMaxReplyBytes));

    // A POST with neither form nor file takes the form branch and encodes the empty fields.
    if (request.method == "POST") {
        if (request.file) {
            auto boundary = makeBoundary(*request.file);
            transfer.body = multipartBody(*request.file, boundary);
            transfer.headers.push_back("Content-Type: " + multipartContentType(boundary));
        } else {
            transfer.body = formEncode(request.form);
            transfer.headers.emplace_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        }
    }
    // Caller headers are added after the Content-Type line built above, not in place of it; a name
    // containing ':' is rejected because it would move the split between name and value, and any
    // bad header rejects the whole request.
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find(':') != std::string::npos || !isHeaderSafe(name) || !isHeaderSafe(value))
            return "invalid header";
        transfer.headers.push_back(name + ": " + value);
    }
    return std::nullopt;
}

} // namespace

HttpTask::HttpTask(std::uint64_t id, std::weak_ptr<HttpEngine> engine, HttpCompletion completion)
    : m_id(id)
    , m_engine(std::move(engine))
    , m_completion(std::move(completion))
{
}

void HttpTask::cancel()
{
    // The first of cancel and complete to set m_finished wins, so cancelling twice, or after the
    // completion ran, does nothing.
    if (m_finished.exchange(true))
        return;
    m_cancelled = true;
    // Cancel runs on the main thread, so dropping the completion here releases whatever it
    // captured on that thread.
    m_completion = nullptr;
    // A transfer still running is removed by abort, which delivers a "cancelled" failure that
    // complete only logs because m_cancelled is already set.
    if (auto engine = m_engine.lock())
        engine->abort(m_id);
}

void HttpTask::deliver(std::shared_ptr<HttpTask> task, HttpResult result, std::string label)
{
    // The closure holds the task, so it lives until complete has run even if the caller dropped
    // it; ioFinished runs for cancelled tasks too, balancing send's ioStarted.
    foundation::RunLoop::main().post([task = std::move(task), result = std::move(result), label = std::move(label)]() mutable {
        task->complete(result, label);
        foundation::RunLoop::main().ioFinished();
    });
}

void HttpTask::complete(HttpResult& result, const std::string& label)
{
    if (m_cancelled) {
        foundation::log("HTTP " + label + ": cancelled");
        return;
    }
    std::string line = "HTTP " + label + ": " + outcomeName(result.outcome);
    if (result.status)
        line.append(" ").append(std::to_string(result.status));
    if (!result.error.empty())
        line.append(" (").append(result.error).append(")");
    foundation::log(line);

    // The task is marked finished before the completion runs, so a cancel from inside the
    // completion does nothing; moving the completion out leaves m_completion empty even if it
    // throws.
    m_finished = true;
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    if (!completion)
        return;
    // A throwing completion is only logged, so the exception never escapes into the run loop's
    // posted task.
    try {
        completion(result);
    } catch (const std::exception& error) {
        foundation::log("HTTP " + label + ": completion threw: " + error.what());
    } catch (...) {
        foundation::log("HTTP " + label + ": completion threw");
    }
}

HttpClient& HttpClient::shared()
{
    // Built on first use, with thread-safe initialisation, and destroyed at program exit.
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
    : m_engine(std::make_shared<HttpEngine>())
{
    // Constructed first, the main loop outlives the client, whose worker posts to it.
    foundation::RunLoop::main();
}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpTask> HttpClient::send(HttpRequest request, HttpCompletion completion)
{
    // The id is taken atomically, so concurrent sends never share one; the engine keys its active
    // transfers by it.
    auto task = std::make_shared<HttpTask>(m_nextId++, m_engine, std::move(completion));
    std::string label = logLabel(request.method, request.url);
    // Counted before the checks, because the failure path below also ends in deliver, which calls
    // ioFinished.
    foundation::RunLoop::main().ioStarted();

    PreparedTransfer transfer;
    if (auto problem = prepare(request, transfer)) {
        // Even a rejected request reports through the main loop, so its completion never runs
        // inside send.
        HttpTask::deliver(task, transportFailure(*problem), label);
        return task;
    }
    transfer.label = std::move(label);
    m_engine->start(task, std::move(transfer));
    return task;
}

std::shared_ptr<HttpTask> HttpClient::postForm(const std::string& url, Fields form, HttpCompletion completion)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.form = std::move(form);
    return send(std::move(request), std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::get(const std::string& url, Fields query, HttpCompletion completion, ReplyKind kind)
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.query = std::move(query);
    request.replyKind = kind;
    return send(std::move(request), std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::upload(const std::string& url, MultipartFile file, HttpCompletion completion)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.file = std::move(file);
    request.replyKind = ReplyKind::Raw;
    return send(std::move(request), std::move(completion));
}

} // namespace net
