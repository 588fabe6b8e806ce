#pragma once
// The worker behind HttpClient: one thread driving a libcurl multi handle.
// Started by the first transfer, stopped (and joined) when destroyed.

#include "Platform/Net/HttpTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net {

class HttpTask;

// A request reduced to what the wire needs; built on the main thread.
struct PreparedTransfer {
    std::string method;                // "GET" or "POST"
    std::string url;                   // query already appended
    std::string body;                  // POST only
    std::vector<std::string> headers;  // "Name: value"
    long timeoutMs = 60000;
    long connectTimeoutMs = 30000;
    ReplyKind replyKind = ReplyKind::Json;
    std::vector<std::string> acceptedContentTypes;
    std::string label;                 // method, host and path for the log
};

class HttpEngine {
public:
    HttpEngine();
    ~HttpEngine();
    HttpEngine(const HttpEngine&) = delete;
    HttpEngine& operator=(const HttpEngine&) = delete;

    // libcurl's process-wide set-up; runs once, whoever asks first.
    static void initialiseCurl();

    // Thread-safe.
    void start(std::shared_ptr<HttpTask> task, PreparedTransfer transfer);
    void abort(std::uint64_t taskId);

private:
    struct Transfer;
    struct Pending {
        std::shared_ptr<HttpTask> task;
        PreparedTransfer transfer;
    };

    void ensureRunning();
    void run();
    void begin(Pending pending);
    void cancel(std::uint64_t taskId);
    void finish(void* easy, int curlCode);
    void wake();

    std::mutex m_mutex;
    std::deque<Pending> m_incoming;
    std::vector<std::uint64_t> m_aborts;
    bool m_stopping { false };
    void* m_multi { nullptr };
    std::thread m_thread;

    // Worker thread only.
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_active;
};

} // namespace net
