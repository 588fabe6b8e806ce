// Clients that send their requests a byte at a time, or nothing at all, hold
// no worker of the reference server: others are answered while hundreds of
// them are connected, and each is cut off when its request deadline passes.

#include "Tests/Support/HangGuard.h"
#include "Tests/Support/LoopbackConnection.h"
#include "Tests/Support/PlatformTest.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/RefServer.h"

#include "Platform/Foundation/Settings.h"

#include <httplib.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const std::string kSlowTestPingPath = refserver::schoolActionPath("Test/slowClientPing");
const refserver::ActionRegistration slowTestPing({ kSlowTestPingPath, {}, [](const refserver::ActionContext&) {
                                                      return refserver::ActionReply::result(0);
                                                  },
                                                  false });

constexpr int kSlowClients = 500;
constexpr double kTestRequestDeadline = 1.5;

// The test peer: a request head sent one byte per connection per round,
// with a pause between rounds, until stopped or the server closes them.
class SlowSenders {
public:
    explicit SlowSenders(int port)
    {
        for (int i = 0; i < kSlowClients; ++i)
            m_fds.push_back(testsupport::connectToLoopback(port));
    }

    ~SlowSenders()
    {
        stop();
        for (int fd : m_fds)
            if (fd >= 0)
                ::close(fd);
    }

    bool allConnected() const { return std::find(m_fds.begin(), m_fds.end(), -1) == m_fds.end(); }

    void start()
    {
        m_thread = std::thread([this] {
            const std::string head = "POST /" + kSlowTestPingPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            for (size_t round = 0;; ++round) {
                const char byte = round < head.size() ? head[round] : 'a';
                for (int fd : m_fds)
                    ::send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::unique_lock lock(m_mutex);
                if (m_stopped.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; }))
                    return;
            }
        });
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // How many the server has closed (their end reads as closed), waiting
    // for all of them up to a real-time limit.
    int closedByServer(std::chrono::seconds limit)
    {
        std::vector<bool> closed(m_fds.size(), false);
        int count = 0;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (count < static_cast<int>(m_fds.size()) && std::chrono::steady_clock::now() < deadline) {
            std::vector<pollfd> waiting;
            std::vector<size_t> which;
            for (size_t i = 0; i < m_fds.size(); ++i) {
                if (!closed[i]) {
                    waiting.push_back({ m_fds[i], POLLIN | POLLRDHUP, 0 });
                    which.push_back(i);
                }
            }
            if (::poll(waiting.data(), waiting.size(), 200) <= 0)
                continue;
            for (size_t k = 0; k < waiting.size(); ++k) {
                if (!waiting[k].revents)
                    continue;
                char answer[512];
                // An answer (408) may come before the end: read until the end shows.
                const ssize_t got = ::recv(waiting[k].fd, answer, sizeof answer, MSG_DONTWAIT);
                if (got <= 0 || (waiting[k].revents & (POLLRDHUP | POLLHUP))) {
                    closed[which[k]] = true;
                    ++count;
                }
            }
        }
        return count;
    }

private:
    std::vector<int> m_fds;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop { false };
};

class SlowClientTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Short, so that the deadline passes within the test.
        foundation::Settings::set("REFSERVER_REQUEST_DEADLINE", std::to_string(kTestRequestDeadline));
        m_server = std::make_unique<refserver::RefServer>();
        ASSERT_TRUE(m_server->start()) << m_server->error();
    }

    void TearDown() override
    {
        m_server.reset();
        PlatformTest::TearDown();
    }

    refserver::RefServer& server() { return *m_server; }

private:
    std::unique_ptr<refserver::RefServer> m_server;
};

} // namespace

TEST_F(SlowClientTest, NormalRequestsAreAnsweredWhileHundredsOfClientsSendSlowly)
{
    SlowSenders slow(server().apiPort());
    ASSERT_TRUE(slow.allConnected());
    slow.start();
    // Hundreds of slow connections are far more than the workers; a request
    // waiting for one would not be answered within this client's limit.
    httplib::Client client("127.0.0.1", server().apiPort());
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    client.set_write_timeout(5, 0);
    for (int i = 0; i < 20; ++i) {
        const auto result = client.Post(("/" + kSlowTestPingPath).c_str(), "a=1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << "request " << i << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200) << i;
    }
    // Still sending, never whole: each is cut off at its deadline.
    EXPECT_EQ(slow.closedByServer(std::chrono::seconds(static_cast<int>(kTestRequestDeadline + testsupport::kHangGuardSeconds))),
              kSlowClients);
    // None of them reached a handler.
    EXPECT_EQ(server().requestsTo(kSlowTestPingPath).size(), 20u);
}

TEST_F(SlowClientTest, ASilentConnectionIsClosedAtTheDeadline)
{
    const int fd = testsupport::connectToLoopback(server().apiPort());
    ASSERT_GE(fd, 0);
    pollfd closed { fd, POLLIN | POLLRDHUP, 0 };
    // The server closes it at the deadline; the hang guard bounds the wait past it.
    ASSERT_EQ(::poll(&closed, 1, static_cast<int>((kTestRequestDeadline + testsupport::kHangGuardSeconds) * 1000)), 1);
    char byte = 0;
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);
    ::close(fd);
}

TEST_F(SlowClientTest, PipelinedRequestsOnOneConnectionAreEachAnswered)
{
    const int fd = testsupport::connectToLoopback(server().apiPort());
    ASSERT_GE(fd, 0);
    const std::string one = "GET /" + kSlowTestPingPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string last = "GET /" + kSlowTestPingPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const std::string all = one + one + last;
    ASSERT_EQ(::send(fd, all.data(), all.size(), MSG_NOSIGNAL), static_cast<ssize_t>(all.size()));
    std::string answers;
    char buffer[4096];
    for (;;) {
        pollfd readable { fd, POLLIN, 0 };
        ASSERT_EQ(::poll(&readable, 1, static_cast<int>(testsupport::kHangGuard.count())), 1);
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        answers.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    size_t count = 0;
    for (size_t at = answers.find("HTTP/1.1 200"); at != std::string::npos; at = answers.find("HTTP/1.1 200", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << answers;
}
