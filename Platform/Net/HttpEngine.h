#pragma once
// The worker behind HttpClient: one thread waiting on the sockets of a libcurl
// multi handle. Started by the first transfer, stopped (and joined) when destroyed.
//
// A new transfer takes its first step (usually writing the request on a kept
// connection) on the thread that starts it, so a request never waits for the
// worker to be scheduled; the worker carries every transfer on from there.
// One mutex guards the multi handle, whichever thread drives it.

#include "Platform/Net/HttpTypes.h"

#include <cstdint>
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
    struct Done;

    // Callers of these hold m_mutex.
    bool ensureRunning();
    bool begin(std::shared_ptr<HttpTask>& task, PreparedTransfer& request);
    void drive(int socket, int events);
    std::vector<Done> collectFinished();
    void setTimer(long timeoutMs);
    void armTimer(long timeoutMs);
    void watchSocket(int socket, int what, bool watched);

    void run();
    static void deliverAll(std::vector<Done> finished);

    static int onSocket(void* easy, int socket, int what, void* engine, void* socketData);
    static int onTimer(void* multi, long timeoutMs, void* engine);

    std::mutex m_mutex;
    void* m_multi { nullptr };
    int m_epoll { -1 };
    int m_timerFd { -1 };   // fires when libcurl's next time-out is due
    int m_stopFd { -1 };    // written once, to end the worker
    bool m_stopping { false };
    // While a start() takes the first step itself, a "run now" from libcurl
    // needs no wake-up of the worker.
    bool m_kicking { false };
    bool m_dueWhileKicking { false };
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_active;
    std::thread m_thread;
};

} // namespace net
