#pragma once
// An HTTP server on 127.0.0.1 for the client's tests: answers each path as
// told, records what it received.

#include "Tests/Support/LoopbackHttpServer.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace nettest {

struct ScriptedAnswer {
    ScriptedAnswer(int status = 200, std::string contentType = "application/json", std::string body = "",
                   double delaySeconds = 0, std::string redirectTo = "")
        : status(status), contentType(std::move(contentType)), body(std::move(body))
        , delaySeconds(delaySeconds), redirectTo(std::move(redirectTo)) { }

    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    double delaySeconds = 0;                    // held back, unless the server stops first
    std::string redirectTo;                     // sets Location (use with a 3xx status)
};

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string rawQuery;                       // as it arrived after "?"
    std::string body;                           // raw, except for multipart bodies
    std::multimap<std::string, std::string> params;
    httplib::MultipartFormDataMap files;
    httplib::Headers headers;

    std::string header(const std::string& name) const
    {
        auto found = headers.find(name);
        return found == headers.end() ? "" : found->second;
    }
};

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_http.port(); }
    std::string url(const std::string& path) const { return m_http.url(path); }

    // Unknown paths get 404.
    void answer(const std::string& path, ScriptedAnswer answer);

    std::vector<ReceivedRequest> requests() const;

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped { false };
    std::map<std::string, ScriptedAnswer> m_answers;
    std::vector<ReceivedRequest> m_requests;
    testsupport::LoopbackHttpServer m_http; // last: stopped before what its handlers use goes
};

} // namespace nettest
