#pragma once
// One HTTP listener on 127.0.0.1. Port 0 picks a free port.
//
// A thread of its own reads requests from every connection with one event
// loop and hands only whole requests to the workers, so idle or slow clients
// hold no worker: a connection costs its socket and the bytes it has sent.
// A request must arrive whole within the request deadline (setting
// REFSERVER_REQUEST_DEADLINE, seconds, counted from when the connection
// starts waiting for it), and its answer must be written within the same
// time from its first byte, or the connection is closed. A body declared past the size limit is
// read and dropped, not kept, and the request goes on without it (the HTTP
// layer answers 413). What all connections hold of their requests together
// stays within the server's HeldRequestBytes: a request that would pass it
// (by the length its head declares, by the bytes it has sent, or by what
// serving it costs once it is whole) is answered 503 and its connection
// closed.
//
// A listener keeps up to maxConnections connections. When it is full, a
// connection whose request head has not come within headWait (one that
// says nothing, or a head sent a byte at a time) gives way to a new one,
// the longest waiting first, and no faster than maxConnections per
// headWait; while none may, new connections wait to be accepted, so idle
// clients cannot lock others out. When the process is out of descriptors,
// new connections wait the same way, until one of its own connections
// closes or, since descriptors may come back from anywhere in the process,
// a short retry finds one free.

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace httplib {
class Server;
}

namespace refserver {

class HeldRequestBytes;
class RequestServer;
class WorkerPool;

struct ConnectionLimits {
    std::size_t maxConnections { 4096 };
    std::chrono::duration<double> headWait { 3.0 };
};

class Listener {
public:
    static constexpr std::size_t kMaxBody = 16 * 1024 * 1024;

    // held: shared by the listeners of one server, and outlives them.
    Listener(HeldRequestBytes& held, ConnectionLimits limits);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    httplib::Server& http();

    // Binds 127.0.0.1:port (0: any free port) and serves on a thread.
    bool start(int port);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:<port>"

private:
    struct Connection;
    using Clock = std::chrono::steady_clock;
    // When a connection began to wait for a request head, and a count for those that began at once.
    using HeadWait = std::pair<Clock::time_point, unsigned long long>;

    void run();
    void acceptAll();
    void readFrom(Connection& connection);
    void advance(Connection& connection);
    void handOff(Connection& connection, std::string request, bool closeAfter);
    bool hold(Connection& connection, unsigned long long bytes);
    void release(Connection& connection, std::size_t keep);
    void refuseForMemory(Connection& connection);
    void takeFinished();
    void expireOverdue();
    void awaitHead(Connection& connection);
    void headArrived(Connection& connection);
    bool canGiveWay() const;
    void giveWay();
    std::optional<Clock::time_point> nextGiveWay() const;
    void pauseAccepting();
    void resumeAcceptingIfRoom();
    int millisecondsToNextDeadline() const;
    void close(int fd);
    void finished(int fd, bool keepOpen);
    void wake();

    HeldRequestBytes& m_held;
    const ConnectionLimits m_limits;
    std::unique_ptr<RequestServer> m_http;
    std::unique_ptr<WorkerPool> m_pool;
    std::thread m_thread;
    int m_port { 0 };
    int m_listenFd { -1 };
    int m_epollFd { -1 };
    int m_wakeFd { -1 };
    Clock::duration m_requestDeadline {};
    bool m_stopping { false }; // under m_finishedMutex
    // Owned by the loop's thread; a connection with a worker is out of the loop.
    std::map<int, std::unique_ptr<Connection>> m_connections;
    // The connections out of a worker that wait for a request head, in the
    // order they began to.
    std::map<HeadWait, int> m_awaitingHead;
    unsigned long long m_headWaits { 0 };
    Clock::time_point m_nextGiveWay {}; // the earliest time the next may give way
    bool m_acceptPaused { false };
    // Since accept last failed for want of a descriptor, until a connection
    // of this listener closes or m_descriptorRetry comes.
    bool m_outOfDescriptors { false };
    Clock::time_point m_descriptorRetry {};
    std::mutex m_finishedMutex;
    std::deque<std::pair<int, bool>> m_finished; // connections back from the workers, and whether to keep them
};

} // namespace refserver
