#pragma once
// HTTP exchanges with servers: form POST, GET with a query and a one-file
// multipart upload. Transfers (libcurl) are carried on by the main run loop,
// which waits on their sockets with its timers; the thread that starts a
// request writes it out itself. A reply body longer than the setting
// HTTP_MAX_REPLY_BYTES (8 MB) is a failure, and its transfer stops there.
// Every completion runs on the main run loop, exactly once,
// unless the task was cancelled. A request lives until its completion ran:
// dropping the returned task does not stop it.

#include "Platform/Net/HttpTypes.h"
#include "Platform/Net/UrlEncoding.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

class HttpEngine;
// The completion is the last to see the result: it may take its body and
// JSON instead of copying them (a reply's tree can be large).
using HttpCompletion = std::function<void(HttpResult&)>;

class HttpTask {
public:
    HttpTask(std::uint64_t id, std::weak_ptr<HttpEngine> engine, HttpCompletion completion);

    // Main thread. The completion never runs after this, and the transfer is abandoned.
    void cancel();
    // True once the completion has run or the task was cancelled.
    bool isFinished() const { return m_finished.load(); }

    std::uint64_t id() const { return m_id; }

private:
    friend class HttpClient;
    friend class HttpEngine;

    // Posts the completion with this result to the main loop and counts the
    // transfer as finished there. label names the request in the log.
    static void deliver(std::shared_ptr<HttpTask> task, HttpResult result, std::string label);
    void complete(HttpResult& result, const std::string& label);

    std::uint64_t m_id;
    std::weak_ptr<HttpEngine> m_engine;
    HttpCompletion m_completion; // touched on the main thread only, so it is released there
    std::atomic<bool> m_cancelled { false };
    std::atomic<bool> m_finished { false };
};

class HttpClient {
public:
    static HttpClient& shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Any thread may start a request; its completion runs on the main loop.
    std::shared_ptr<HttpTask> send(HttpRequest request, HttpCompletion completion);
    std::shared_ptr<HttpTask> postForm(const std::string& url, Fields form, HttpCompletion completion);
    std::shared_ptr<HttpTask> get(const std::string& url, Fields query, HttpCompletion completion,
                                  ReplyKind kind = ReplyKind::Json);
    // The reply is read raw, whatever its content type.
    std::shared_ptr<HttpTask> upload(const std::string& url, MultipartFile file, HttpCompletion completion);

private:
    std::shared_ptr<HttpEngine> m_engine;
    std::atomic<std::uint64_t> m_nextId { 1 };
};

} // namespace net
