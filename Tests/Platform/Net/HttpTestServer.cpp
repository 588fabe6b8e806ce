/*
 * Serves scripted HTTP answers for client tests. Every GET and POST, whatever its path, goes to
 * handle. It records the request under the mutex, looks up the answer set for that exact path and,
 * if that answer asks for a delay, waits on the stop condition before replying. answer() and
 * requests() take the same mutex, so a test may script and inspect while requests arrive. The
 * destructor sets m_stopped and wakes delayed handlers before stopping the server, so a held-back
 * reply never keeps the stop waiting out its full delay.
 */
#include "Tests/Platform/Net/HttpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace nettest {

HttpTestServer::HttpTestServer()
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
    m_http.http().Get(".*", handler);
    m_http.http().Post(".*", handler);
    // One request per connection, so stopping never waits out an idle keep-alive.
    m_http.http().set_keep_alive_max_count(1);
    EXPECT_TRUE(m_http.start()) << "the test HTTP server does not accept";
}

HttpTestServer::~HttpTestServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_http.stop();
}

void HttpTestServer::answer(const std::string& path, ScriptedAnswer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers[path] = std::move(answer);
}

std::vector<ReceivedRequest> HttpTestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpTestServer::handle(const httplib::Request& request, httplib::Response& response)
{
    ScriptedAnswer answer;
    bool known = false;
    {
        std::unique_lock lock(m_mutex);
        // The raw query is cut from the target rather than rebuilt from the parsed params, so it
        // is recorded undecoded. A target with no "?" gives an empty string.
        auto query = request.target.find('?');
        m_requests.push_back(ReceivedRequest {
            request.method, request.path,
            query == std::string::npos ? "" : request.target.substr(query + 1),
            request.body, request.params, request.files, request.headers });
        auto found = m_answers.find(request.path);
        if (found != m_answers.end()) {
            known = true;
            answer = found->second;
        }
        // wait_for releases the lock while it waits, so other requests, answer() and requests()
        // can proceed. It returns early once the destructor sets m_stopped.
        if (known && answer.delaySeconds > 0)
            m_stopping.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds), [this] { return m_stopped; });
    }
    if (!known) {
        response.status = 404;
        return;
    }
    response.status = answer.status;
    if (!answer.redirectTo.empty())
        response.set_header("Location", answer.redirectTo);
    // With no content type the body is set bare, so no Content-Type header is sent.
    if (answer.contentType.empty())
        response.body = answer.body;
    else
        response.set_content(answer.body, answer.contentType.c_str());
}

} // namespace nettest
