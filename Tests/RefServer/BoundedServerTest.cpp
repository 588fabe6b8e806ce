// The reference servers stay within fixed memory whatever clients send, and
// slow or idle clients do not hold up the others.

#include "Tests/Support/HangGuard.h"
#include "Tests/Support/LoopbackConnection.h"
#include "Tests/Support/ServerTest.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/HeldRequestBytes.h"
#include "RefServer/Dialer/AuthServer.h"
#include "RefServer/PictureStore.h"
#include "RefServer/RefServer.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/UdpSocket.h"
#include "Platform/Security/Digest.h"

#include <httplib.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

// The sanitizer keeps freed memory aside for a while (256 MB by default);
// a smaller reserve keeps the process's size close to what it holds.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

namespace {

const std::string kEchoPath = refserver::schoolActionPath("Test/boundedEcho");
const refserver::ActionRegistration echo({ kEchoPath, { "a" }, [](const refserver::ActionContext& context) {
                                              return refserver::ActionReply::result(
                                                  0, { { "size", context.request.field("a").size() } });
                                          } });

// A handler that keeps the first requests it gets until the test opens it,
// so that whole requests stay with their workers while the test looks on.
struct WorkerGate {
    std::mutex mutex;
    std::condition_variable changed;
    int held { 0 };
    int toHold { 0 };
    bool open { false };

    // From now on, the first `count` requests wait until release().
    void holdTheFirst(int count)
    {
        std::lock_guard lock(mutex);
        held = 0;
        toHold = count;
        open = false;
    }

    void waitUntilHolding(int count)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, testsupport::kHangGuard, [&] { return held >= count; });
    }

    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

WorkerGate& workerGate()
{
    static WorkerGate gate;
    return gate;
}

const std::string kGatedPath = refserver::schoolActionPath("Test/boundedGated");
const refserver::ActionRegistration gated({ kGatedPath, {}, [](const refserver::ActionContext&) {
                                               auto& gate = workerGate();
                                               std::unique_lock lock(gate.mutex);
                                               if (gate.held < gate.toHold) {
                                                   ++gate.held;
                                                   gate.changed.notify_all();
                                                   gate.changed.wait_for(lock, testsupport::kHangGuard, [&] { return gate.open; });
                                               }
                                               return refserver::ActionReply::result(0);
                                           },
                                           false });

// What makes a file a picture to the server's upload; the rest of an upload is filler.
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Sends what the server takes; the server may close before all of it went.
void sendAll(int fd, const std::string& bytes)
{
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd writable { fd, POLLOUT, 0 };
        if (left.count() <= 0 || ::poll(&writable, 1, static_cast<int>(left.count())) == 0) {
            ADD_FAILURE() << "the server took " << sent << " of " << bytes.size() << " bytes within the hang guard";
            return;
        }
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

// Everything the server sends on each connection until it closes it, read
// side by side, all within one hang guard ("" where nothing came).
std::vector<std::string> answersUntilClosed(const std::vector<int>& fds)
{
    std::vector<std::string> answers(fds.size());
    std::vector<pollfd> open;
    for (int fd : fds)
        open.push_back({ fd, POLLIN, 0 });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::kHangGuardSeconds);
    while (!open.empty() && std::chrono::steady_clock::now() < deadline) {
        if (::poll(open.data(), open.size(), 100) <= 0)
            continue;
        for (auto it = open.begin(); it != open.end();) {
            if (it->revents == 0) {
                ++it;
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::recv(it->fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                it = open.erase(it);
                continue;
            }
            const auto index = std::find(fds.begin(), fds.end(), it->fd) - fds.begin();
            answers[static_cast<size_t>(index)].append(chunk, static_cast<size_t>(n));
            it->revents = 0;
            ++it;
        }
    }
    return answers;
}

// Everything the server sends until it closes the connection.
std::string answerUntilClosed(int fd)
{
    return answersUntilClosed({ fd }).front();
}

// Sends a request's bytes on a connection of their own: the server must
// refuse them with 503 and hold no more than its bound meanwhile.
void expectRefusedWithinTheBound(refserver::RefServer& bounded, std::size_t heldBound, const char* what,
                                 const std::string& bytes)
{
    const int fd = testsupport::connectToLoopback(bounded.apiPort());
    ASSERT_GE(fd, 0) << what;
    sendAll(fd, bytes);
    const auto answer = answerUntilClosed(fd);
    ::close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 503 ", 0), 0u) << what << ": " << answer.substr(0, 200);
    EXPECT_LE(bounded.heldRequestBytes(), heldBound) << what;
}

// Whether the server has closed the connection (what it sent before is read
// and dropped), waiting up to the hang guard.
bool closedByServer(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::kHangGuardSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable { fd, POLLIN | POLLRDHUP, 0 };
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        char chunk[4096];
        if (::recv(fd, chunk, sizeof chunk, 0) <= 0)
            return true;
    }
    return false;
}

// Resident memory of this process, which hosts the server, in bytes.
size_t residentBytes()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

class BoundedServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        foundation::Settings::set("SIGNING_KEY", "0123456789abcdef");
    }

    httplib::Client api(std::chrono::milliseconds timeout = testsupport::kHangGuard)
    {
        return clientOf(server().apiPort(), timeout);
    }

    static httplib::Client clientOf(int port, std::chrono::milliseconds timeout = testsupport::kHangGuard)
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        client.set_connection_timeout(timeout);
        return client;
    }

    std::string signedForm(const std::string& a)
    {
        const std::string timestamp = "1436254200000";
        return "a=" + a + "&timestamp=" + timestamp + "&sign=" + security::md5Hex(a + timestamp + "0123456789abcdef");
    }

    // A second server whose listeners take four connections, where only the
    // head wait may close a connection however slow the machine; false when
    // it did not start (its error is atTheCap().error()).
    bool startAtTheCap(int headWaitSeconds)
    {
        foundation::Settings::set("REFSERVER_REQUEST_DEADLINE", "600");
        refserver::RefServerOptions options;
        options.maxConnections = 4;
        options.headWaitSeconds = headWaitSeconds;
        m_atTheCap = std::make_unique<refserver::RefServer>(options);
        workerGate().holdTheFirst(0);
        return m_atTheCap->start();
    }
    refserver::RefServer& atTheCap() { return *m_atTheCap; }

    // The head of a POST to the gated path with `length` bytes of body to come.
    static std::string gatedPostHead(int length)
    {
        return "POST /" + kGatedPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
               "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
    }

    // `count` new connections to that server's API port (-1 for one that failed).
    std::vector<int> connectionsToTheCap(int count)
    {
        std::vector<int> fds;
        for (int i = 0; i < count; ++i)
            fds.push_back(testsupport::connectToLoopback(m_atTheCap->apiPort()));
        return fds;
    }

    void TearDown() override
    {
        m_atTheCap.reset();
        ServerTest::TearDown();
    }

private:
    std::unique_ptr<refserver::RefServer> m_atTheCap;
};

bool allConnected(const std::vector<int>& fds)
{
    return std::all_of(fds.begin(), fds.end(), [](int fd) { return fd >= 0; });
}

} // namespace

// The bounds are shrunk to a few megabytes, so that a flood many times past
// them is small enough for a busy machine.
TEST_F(BoundedServerTest, AFloodOfLargePostsKeepsMemoryFlat)
{
    refserver::RefServerOptions options;
    options.maxRecordedBytes = 4 * 1024 * 1024;
    refserver::RefServer bounded(options);
    ASSERT_TRUE(bounded.start()) << bounded.error();
    constexpr size_t kPostBytes = 8 * 1024 * 1024;
    const std::string body(kPostBytes, 'x');
    auto client = clientOf(bounded.apiPort());
    auto post = [&](int i) {
        // Form posts past the form limit and raw bodies: both are read whole
        // by the HTTP layer and recorded. (Uploads keep their pictures; the
        // picture store's own bound is tested below, since multipart bodies
        // of this size cost the HTTP layer seconds each.)
        const auto result = i % 2 == 0
            ? client.Post(("/" + kEchoPath).c_str(), "a=" + body, "application/x-www-form-urlencoded")
            : client.Post("/anything", body, "application/octet-stream");
        ASSERT_TRUE(result) << i;
    };
    for (int i = 0; i < 4; ++i)
        post(i);
    const size_t settled = residentBytes();
    for (int i = 4; i < 16; ++i)
        post(i);
    const size_t after = residentBytes();

    // Kept whole, the 12 later posts alone would hold 96 MB.
    EXPECT_LT(after, settled + 48u * 1024 * 1024) << "settled " << settled / 1048576 << " MB, after " << after / 1048576 << " MB";
    // The newest requests are kept, each cut to a prefix.
    const auto kept = bounded.requests();
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), 16u);
    EXPECT_EQ(kept.back().path, "anything"); // the 16th
    for (const auto& rec : kept)
        EXPECT_LE(rec.body.size(), 1024u * 1024);
}

// Clients that each send most of a large upload and hold it: each
// connection's buffer has its bound, and so has their sum. A request past
// it is answered 503 and its connection closed, and what the holders had is
// free again once they go. The bound is shrunk to two uploads of 4 MB.
TEST_F(BoundedServerTest, HalfSentUploadsTogetherStayWithinTheBound)
{
    constexpr size_t kDeclared = 4 * 1024 * 1024;
    // The holders must outlast the test, however slow the machine.
    foundation::Settings::set("REFSERVER_REQUEST_DEADLINE", "600");
    refserver::RefServerOptions options;
    // A declared upload is held at what serving it will cost.
    options.maxHeldRequestBytes = 2 * refserver::HeldRequestBytes::kServedCopies * kDeclared + 2 * 1024 * 1024;
    refserver::RefServer bounded(options);
    ASSERT_TRUE(bounded.start()) << bounded.error();
    const std::string uploadHead = "POST /" + std::string(refserver::kUploadPath)
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=b\r\n";
    const std::string declared = uploadHead + "Content-Length: " + std::to_string(kDeclared) + "\r\n\r\n";

    std::vector<int> holders;
    for (int i = 0; i < 2; ++i) {
        holders.push_back(testsupport::connectToLoopback(bounded.apiPort()));
        ASSERT_GE(holders.back(), 0);
        sendAll(holders.back(), declared + "--b\r\n" + std::string(kDeclared - 512 * 1024, 'p'));
    }
    testsupport::waitUntil([&] { return bounded.heldRequestBytes() >= 2 * kDeclared; });
    ASSERT_GE(bounded.heldRequestBytes(), 2 * kDeclared);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // Refused by what its head declares, before it sends its body.
        { "a third upload's head", declared },
        // No length declared: refused when its bytes pass the bound.
        { "chunks", uploadHead + "Transfer-Encoding: chunked\r\n\r\n300000\r\n" + std::string(3 * 1024 * 1024, 'c') },
    };
    for (const auto& c : cases)
        expectRefusedWithinTheBound(bounded, options.maxHeldRequestBytes, c.what, c.bytes);

    for (int fd : holders)
        ::close(fd);
    testsupport::waitUntil([&] { return bounded.heldRequestBytes() == 0; });
    EXPECT_EQ(bounded.heldRequestBytes(), 0u);
    auto client = clientOf(bounded.apiPort());
    // The path starts as a std::string: a literal before a temporary one
    // draws a false -Wrestrict from GCC 12 at -O2.
    const auto upload = client.Post((std::string("/") + refserver::kUploadPath).c_str(),
                                    httplib::MultipartFormDataItems { { "file", kPngSignature + std::string(kDeclared - 1024, 'p'), "a.png", "image/png" } });
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 200);
}

// A whole request that a worker serves is held at what serving it costs
// (its bytes, what the HTTP layer parses out of them, the picture kept), not
// only at its bytes, so whole uploads in a flood stay within the bound as
// half-sent ones do. The bound is shrunk to two such requests of 4 MB.
TEST_F(BoundedServerTest, WholeRequestsBeingServedCountAgainstTheBound)
{
    constexpr size_t kBody = 4 * 1024 * 1024;
    refserver::RefServerOptions options;
    options.maxHeldRequestBytes = 2 * refserver::HeldRequestBytes::kServedCopies * kBody + 1024 * 1024;
    refserver::RefServer bounded(options);
    ASSERT_TRUE(bounded.start()) << bounded.error();
    auto& gate = workerGate();
    gate.holdTheFirst(2);
    const std::string head = "POST /" + kGatedPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Content-Type: application/octet-stream\r\n";
    const std::string whole = head + "Content-Length: " + std::to_string(kBody) + "\r\n\r\n" + std::string(kBody, 'w');

    std::vector<int> served;
    for (int i = 0; i < 2; ++i) {
        served.push_back(testsupport::connectToLoopback(bounded.apiPort()));
        ASSERT_GE(served.back(), 0);
        sendAll(served.back(), whole);
    }
    gate.waitUntilHolding(2);
    ASSERT_EQ(gate.held, 2);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // Refused by what its head declares, before it sends its body.
        { "a head declaring a whole request", head + "Content-Length: " + std::to_string(kBody) + "\r\n\r\n" },
        // No length declared: its 512 KB fit the bound as they arrive, but
        // serving them does not; refused once it is whole, before a worker gets it.
        { "a whole request in chunks",
          head + "Transfer-Encoding: chunked\r\n\r\n80000\r\n" + std::string(512 * 1024, 'c') + "\r\n0\r\n\r\n" },
    };
    for (const auto& c : cases)
        expectRefusedWithinTheBound(bounded, options.maxHeldRequestBytes, c.what, c.bytes);

    gate.release();
    for (int fd : served) {
        const auto answer = answerUntilClosed(fd);
        ::close(fd);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer.substr(0, 200);
    }
    // Answered, they are let go: a whole request is served again.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::kHangGuardSeconds);
    while (bounded.heldRequestBytes() > 0 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(bounded.heldRequestBytes(), 0u);
    const int again = testsupport::connectToLoopback(bounded.apiPort());
    ASSERT_GE(again, 0);
    sendAll(again, whole);
    const auto answer = answerUntilClosed(again);
    ::close(again);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer.substr(0, 200);
}

TEST_F(BoundedServerTest, FormsUpToOneMegabyteAreRead)
{
    const struct {
        const char* what;
        size_t size;
        int status;
    } cases[] = {
        { "12 KB", 12 * 1024, 200 },
        { "one megabyte of form", 1024 * 1024 - 128, 200 },
        { "past a megabyte", 1024 * 1024 + 1, 413 },
        // Past what the server reads at all: refused for its size before the sign is looked at.
        { "17 MB", 17 * 1024 * 1024, 413 },
    };
    for (const auto& c : cases) {
        const std::string a(c.size, 'v');
        const auto result = api().Post(("/" + kEchoPath).c_str(), signedForm(a), "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        if (c.status == 200) {
            EXPECT_EQ(nlohmann::json::parse(result->body)["size"], c.size) << c.what;
        }
    }
}

TEST_F(BoundedServerTest, IdleConnectionsDoNotHoldUpARequest)
{
    // More silent clients than a fixed pool of workers would have.
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = testsupport::connectToLoopback(server().apiPort());
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    // Well inside the servers' read timeout, which is what would free a worker otherwise.
    const auto result = api(std::chrono::seconds(2)).Post(("/" + kEchoPath).c_str(), signedForm("1"), "application/x-www-form-urlencoded");
    for (int fd : idle)
        ::close(fd);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

// A full listener: a connection whose request head has not come within the
// head wait gives way to a new one, the longest waiting first, so idle
// connections, reopened as fast as they are dropped, cannot lock a request
// out. The wait is shrunk to nothing here, so each connection past the cap
// takes the place of one at once; one whose head has come keeps its place.
TEST_F(BoundedServerTest, AtTheCapAConnectionWithoutAHeadGivesWayToANewOne)
{
    ASSERT_TRUE(startAtTheCap(0)) << atTheCap().error();
    auto& bounded = atTheCap();
    const std::string post = gatedPostHead(10);

    const int halfHead = connectionsToTheCap(1).front();
    ASSERT_GE(halfHead, 0);
    sendAll(halfHead, post.substr(0, 20));
    const int uploading = connectionsToTheCap(1).front();
    ASSERT_GE(uploading, 0);
    sendAll(uploading, post + "12345");
    // Its head has come when the server holds its declared length.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::kHangGuardSeconds);
    while (bounded.heldRequestBytes() < post.size() + 10 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(bounded.heldRequestBytes(), post.size() + 10);
    const auto idle = connectionsToTheCap(6);
    ASSERT_TRUE(allConnected(idle));

    const auto result = clientOf(bounded.apiPort()).Post(("/" + kEchoPath).c_str(), signedForm("1"),
                                                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    // Four connections of six and the half head gave way, the longest waiting first.
    EXPECT_TRUE(closedByServer(halfHead));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(closedByServer(idle[i])) << i;
    // The connection whose head had come, and the newest, kept their places.
    sendAll(uploading, "67890");
    EXPECT_EQ(answerUntilClosed(uploading).rfind("HTTP/1.1 200 ", 0), 0u);
    sendAll(idle[5], post + "1234567890");
    EXPECT_EQ(answerUntilClosed(idle[5]).rfind("HTTP/1.1 200 ", 0), 0u);
    for (int fd : idle)
        ::close(fd);
    ::close(halfHead);
    ::close(uploading);
}

// Until one of them has waited out the head wait, the connections of a full
// listener keep their places, and a new one waits to be accepted rather
// than being turned away: it is answered once a place is free.
TEST_F(BoundedServerTest, AtTheCapANewConnectionWaitsForAPlace)
{
    // Longer than any test runs: no connection gives way here.
    ASSERT_TRUE(startAtTheCap(600)) << atTheCap().error();
    const std::string post = gatedPostHead(0);
    const auto idle = connectionsToTheCap(4);
    ASSERT_TRUE(allConnected(idle));
    // Connected (in the listener's backlog) and its request sent while all four places are taken.
    const int waiting = connectionsToTheCap(1).front();
    ASSERT_GE(waiting, 0);
    sendAll(waiting, post);
    ::close(idle[0]);
    EXPECT_EQ(answerUntilClosed(waiting).rfind("HTTP/1.1 200 ", 0), 0u);
    ::close(waiting);
    // The others were never turned away.
    for (int i = 1; i < 4; ++i) {
        sendAll(idle[i], post);
        EXPECT_EQ(answerUntilClosed(idle[i]).rfind("HTTP/1.1 200 ", 0), 0u) << i;
        ::close(idle[i]);
    }
}

// The descriptors of this process, which hosts the servers, are cut to
// `room` more than it has open, and given back when this ends.
class LowDescriptorLimit {
public:
    explicit LowDescriptorLimit(rlim_t room)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlim_t open = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            ++open;
        rlimit low = m_saved;
        low.rlim_cur = std::min(m_saved.rlim_max, open + room);
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    ~LowDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    LowDescriptorLimit(const LowDescriptorLimit&) = delete;
    LowDescriptorLimit& operator=(const LowDescriptorLimit&) = delete;

private:
    rlimit m_saved {};
};

// Sockets of the test, closed when it ends however it ends.
struct Sockets {
    std::vector<int> fds;
    ~Sockets()
    {
        for (int fd : fds)
            ::close(fd);
    }
};

int portOf(const std::string& baseUrl)
{
    return std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1));
}

std::string plainGet()
{
    return "GET /anything HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

TEST_F(BoundedServerTest, StartRaisesTheDescriptorLimitToTheHardOne)
{
    rlimit before {};
    ::getrlimit(RLIMIT_NOFILE, &before);
    rlimit started {};
    {
        LowDescriptorLimit low(64);
        refserver::RefServer raising;
        ASSERT_TRUE(raising.start()) << raising.error();
        ::getrlimit(RLIMIT_NOFILE, &started);
    }
    EXPECT_EQ(started.rlim_cur, before.rlim_max);
}

// Out of descriptors, a listener stops accepting. A flood of connections to
// the API port takes them all while a connection comes to each of the other
// listeners; once the API listener has closed the flood's connections, the
// others take theirs and answer, as do new connections to every listener.
TEST_F(BoundedServerTest, AfterADescriptorFloodEveryListenerAnswers)
{
    // Nothing gives a descriptor back until the test closes its ends of the
    // flood: on a loaded machine a flood outlasts a short deadline, and a
    // descriptor freed meanwhile would end the flood before its check. The
    // descriptors then come back from the flood, not from the connections
    // of the listeners that wait.
    foundation::Settings::set("REFSERVER_REQUEST_DEADLINE", "30");
    refserver::RefServerOptions options;
    options.headWaitSeconds = 600; // no flood connection gives way to another
    refserver::RefServer flooded(options);
    ASSERT_TRUE(flooded.start()) << flooded.error();
    const struct {
        const char* name;
        int port;
    } listeners[] = {
        { "API server", flooded.apiPort() },
        { "statistics collector", flooded.statsPort() },
        { "partner host", flooded.partnerPort() },
        { "WiFi-time query", portOf(flooded.wifiTimeBaseUrl()) },
        { "WiFi time pop-up", portOf(flooded.wifiPopupBaseUrl()) },
    };
    const auto& api = listeners[0];
    const auto others = std::span(listeners).subspan(1);
    // Made before the flood: it leaves no descriptor to make them.
    Sockets waiting;
    for (size_t i = 0; i < others.size(); ++i) {
        waiting.fds.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        ASSERT_GE(waiting.fds.back(), 0);
    }

    LowDescriptorLimit low(200);
    Sockets flood;
    // A socket whose connection the full backlog refused is kept too: closed,
    // it would give back the descriptor the check below looks for.
    for (int fd; flood.fds.size() < 1000 && (fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) >= 0;) {
        flood.fds.push_back(fd);
        testsupport::connectSocketToLoopback(fd, api.port);
    }
    const int spare = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int error = errno;
    ASSERT_EQ(spare, -1) << "the flood has taken every descriptor";
    ASSERT_EQ(error, EMFILE);
    for (size_t i = 0; i < others.size(); ++i) {
        ASSERT_TRUE(testsupport::connectSocketToLoopback(waiting.fds[i], others[i].port)) << others[i].name;
        sendAll(waiting.fds[i], plainGet());
    }
    for (int fd : flood.fds)
        ::close(fd);
    flood.fds.clear();

    const auto answers = answersUntilClosed(waiting.fds);
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_EQ(answers[i].rfind("HTTP/1.1 ", 0), 0u) << "the " << others[i].name << " answers the connection that waited";
    Sockets fresh;
    for (const auto& listener : listeners) {
        // The API listener takes the flood's closed connections from its
        // backlog first, and may hold the descriptors they come back as
        // until it has seen them closed.
        int fd = -1;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (fd = testsupport::connectToLoopback(listener.port)) >= 0; }))
            << listener.name;
        fresh.fds.push_back(fd);
        sendAll(fresh.fds.back(), plainGet());
    }
    const auto freshAnswers = answersUntilClosed(fresh.fds);
    for (size_t i = 0; i < std::size(listeners); ++i)
        EXPECT_EQ(freshAnswers[i].rfind("HTTP/1.1 ", 0), 0u) << "the " << listeners[i].name << " answers a new connection";
}

TEST_F(BoundedServerTest, GatheredStatisticsKeepTheNewest)
{
    constexpr size_t kBound = 2 * 1024 * 1024;
    refserver::RefServerOptions options;
    options.dataDir = dataDir() / "bounded";
    options.maxGatheredBytes = kBound;
    refserver::RefServer bounded(options);
    ASSERT_TRUE(bounded.start()) << bounded.error();
    const std::string pad(300 * 1024, 'p');
    auto client = clientOf(bounded.statsPort());
    for (int i = 0; i < 10; ++i) {
        const nlohmann::json params = { { "table", "event" }, { "n", i }, { "pad", pad } };
        httplib::Params form { { "params", params.dump() } };
        // A std::string first: "/" before a temporary draws GCC 12's false -Wrestrict.
        const auto result = client.Post((std::string("/") + refserver::kGatherPath).c_str(), form);
        ASSERT_TRUE(result);
    }
    const auto gathered = bounded.gathered();
    ASSERT_FALSE(gathered.empty());
    EXPECT_LT(gathered.size(), 10u);
    EXPECT_EQ(gathered.back()["n"], 9);
    const auto rows = bounded.data().query("SELECT COUNT(*) AS n, SUM(LENGTH(params)) AS bytes FROM gathered");
    EXPECT_LT(std::stoull(store::textOf(rows[0], "n")), 10u);
    EXPECT_LE(std::stoull(store::textOf(rows[0], "bytes")), kBound);
}

TEST(PictureStoreBounds, KeepsTheNewestPicturesInMemoryAndOnDisk)
{
    testsupport::TempDir dir;
    refserver::PictureStore store;
    store.setDirectory(dir.path());
    const std::string picture = kPngSignature + std::string(10 * 1024 * 1024, 'p');
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back(store.store(picture, 1436254200.0).value());
    EXPECT_FALSE(store.find(names.front()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / names.front()));
    ASSERT_TRUE(store.find(names.back()));
    size_t onDisk = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        onDisk += entry.file_size();
        EXPECT_EQ(entry.status().permissions() & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
    }
    EXPECT_LE(onDisk, refserver::PictureStore::kMaxBytes);
}

TEST(PictureStoreBounds, PicturesOfEarlierRunsCountTowardsTheLimit)
{
    testsupport::TempDir dir;
    const std::string picture = kPngSignature + std::string(10 * 1024 * 1024, 'p');
    std::vector<std::string> earlier;
    {
        refserver::PictureStore firstRun;
        firstRun.setDirectory(dir.path());
        for (int i = 0; i < 5; ++i)
            earlier.push_back(firstRun.store(picture, 1436254200.0).value());
    }
    refserver::PictureStore secondRun;
    secondRun.setDirectory(dir.path());
    ASSERT_TRUE(secondRun.find(earlier.back())); // served from disk
    std::vector<std::string> later;
    for (int i = 0; i < 5; ++i)
        later.push_back(secondRun.store(picture, 1436254300.0).value());
    size_t onDisk = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        onDisk += entry.file_size();
    EXPECT_LE(onDisk, refserver::PictureStore::kMaxBytes);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / earlier.front()));
    // New names never reuse an earlier run's.
    for (const auto& name : later)
        EXPECT_EQ(std::find(earlier.begin(), earlier.end(), name), earlier.end()) << name;
    EXPECT_TRUE(secondRun.find(later.back()));
}

TEST(DemoDataBounds, RowsClientsAddKeepTheNewestAndTheSeed)
{
    testsupport::TempDir dir;
    refserver::DemoData data;
    ASSERT_TRUE(data.open(dir.path()));
    const auto seeded = data.query("SELECT COUNT(*) AS n, MAX(id) AS last FROM club_reply");
    ASSERT_FALSE(seeded.empty());
    const auto seededCount = store::textOf(seeded[0], "n");
    const auto seededLast = store::textOf(seeded[0], "last");
    // Replies of a megabyte each, past the bytes kept.
    const std::string message(1024 * 1024, 'm');
    const int sent = static_cast<int>(refserver::DemoData::kMaxRecordedBytes / message.size()) + 8;
    for (int i = 0; i < sent; ++i) {
        ASSERT_TRUE(data.record("club_reply",
                                "INSERT INTO club_reply (post_bar_id, student_id, message, student_name, student_head, "
                                "pic, record, create_time) VALUES (1, ?, ?, '', '', '', '', '')",
                                { std::to_string(i), message }));
    }
    const auto kept = data.query("SELECT COUNT(*) AS n, MIN(student_id + 0) AS oldest, MAX(student_id + 0) AS newest, "
                                 "SUM(LENGTH(message)) AS bytes FROM club_reply WHERE id > ?",
                                 { seededLast });
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(std::stoull(store::textOf(kept[0], "bytes")), refserver::DemoData::kMaxRecordedBytes);
    EXPECT_EQ(store::textOf(kept[0], "newest"), std::to_string(sent - 1));
    EXPECT_GT(std::stoi(store::textOf(kept[0], "oldest")), 0);
    const auto seedLeft = data.query("SELECT COUNT(*) AS n FROM club_reply WHERE id <= ?", { seededLast });
    EXPECT_EQ(store::textOf(seedLeft[0], "n"), seededCount);
    EXPECT_LT(std::filesystem::file_size(dir.path() / refserver::DemoData::kFileName),
              refserver::DemoData::kMaxRecordedBytes + 16u * 1024 * 1024);
}

TEST(AuthServerBounds, KeepsOnlyTheNewestDatagrams)
{
    authserver::AuthServer server;
    ASSERT_TRUE(server.start());
    auto socket = net::UdpSocket::open();
    ASSERT_TRUE(socket);
    socket->bind("127.0.0.1", 0);
    const size_t sent = authserver::AuthServer::kMaxRecords + 50;
    // In batches that fit the socket's buffer; each batch has arrived when its last datagram is recorded.
    auto arrived = [&](size_t last) {
        return testsupport::waitUntil([&] {
            const auto records = server.records();
            return !records.empty() && records.back().bytes == "datagram " + std::to_string(last);
        });
    };
    for (size_t i = 0; i < sent; ++i) {
        socket->sendTo("datagram " + std::to_string(i), "127.0.0.1", server.port());
        if (i % 50 == 49 || i + 1 == sent) {
            ASSERT_TRUE(arrived(i)) << i;
        }
    }
    const auto records = server.records();
    EXPECT_EQ(records.size(), authserver::AuthServer::kMaxRecords);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().bytes, "datagram " + std::to_string(sent - 1));
    server.stop();
}
