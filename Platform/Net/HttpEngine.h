#pragma once
// The transfers behind HttpClient: a libcurl multi handle whose sockets and
// time-outs are gathered in one epoll set, which the main run loop waits on
// with its timers. Whatever the sockets have ready is carried on, and every
// completion posted, on the main loop's thread: no worker thread wakes up and
// hands a reply over.
//
// A new transfer takes its first steps on the thread that starts it: writing
// the request on a kept connection, or opening a connection and, when it is
// up at once (a server on loopback), writing the request on it too. Such a
// request does not wait for the main loop's next turn to go out: with the
// loop busy, the server would see a fresh connection stay silent, and one
// that closes silent connections after a while would close it before the
// request came. One mutex guards the multi handle, whichever thread drives it.

#include "Platform/Net/CurlHandlePool.h"
#include "Platform/Net/HttpTypes.h"
#include "Platform/Net/HttpWaitSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
    std::size_t maxReplyBytes = 8u << 20; // a longer body stops the transfer as a failure
    std::size_t maxReplyRows = 0;         // a JSON list reply keeps its first rows (0: all)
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
    bool ensureWatched();
    bool begin(std::shared_ptr<HttpTask>& task, PreparedTransfer& request);
    void drive(int socket, int events);
    std::vector<Done> collectFinished();
    void setTimer(long timeoutMs);

    // Drives libcurl for whatever the epoll set has ready now.
    void serveReady();

    // On the main loop's thread, when the epoll set has something ready.
    void carryOn();
    static void deliverAll(std::vector<Done> finished);

    static int onSocket(void* easy, int socket, int what, void* engine, void* socketData);
    static int onTimer(void* multi, long timeoutMs, void* engine);
    static size_t onReceived(char* data, size_t size, size_t count, void* transfer);

    std::mutex m_mutex;
    // Outlives the multi handle: closing its kept connections goes through it.
    HttpWaitSet m_waitSet;
    void* m_multi { nullptr };
    std::uint64_t m_waitSource { 0 }; // the main loop's, once watched
    // While a start() takes the first step itself, a "run now" from libcurl
    // needs no turn of the loop.
    bool m_kicking { false };
    bool m_dueWhileKicking { false };
    // ...and a connection it opened may be up already: its request goes out
    // before start() returns.
    bool m_connectingWhileKicking { false };
    // Outlives every transfer, which hands its handle back when it goes.
    CurlHandlePool m_handles;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_active;
};

} // namespace net
