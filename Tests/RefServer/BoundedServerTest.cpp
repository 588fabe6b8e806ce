// The reference servers stay within fixed memory whatever clients send, and
// slow or idle clients do not hold up the others.

#include "Tests/Support/ServerTest.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/Dialer/AuthServer.h"
#include "RefServer/PictureStore.h"
#include "RefServer/RefServer.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/UdpSocket.h"
#include "Platform/Security/Digest.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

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

    httplib::Client api(time_t timeoutSeconds = 30) { return clientOf(server().apiPort(), timeoutSeconds); }

    static httplib::Client clientOf(int port, time_t timeoutSeconds = 30)
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(timeoutSeconds, 0);
        client.set_write_timeout(timeoutSeconds, 0);
        client.set_connection_timeout(timeoutSeconds, 0);
        return client;
    }

    std::string signedForm(const std::string& a)
    {
        const std::string timestamp = "1436254200000";
        return "a=" + a + "&timestamp=" + timestamp + "&sign=" + security::md5Hex(a + timestamp + "0123456789abcdef");
    }
};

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
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(server().apiPort()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(fd);
    }
    // Well inside the servers' read timeout, which is what would free a worker otherwise.
    const auto result = api(2).Post(("/" + kEchoPath).c_str(), signedForm("1"), "application/x-www-form-urlencoded");
    for (int fd : idle)
        ::close(fd);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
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
        const auto result = client.Post(("/" + std::string(refserver::kGatherPath)).c_str(), form);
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
    const std::string picture(10 * 1024 * 1024, 'p');
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back(store.store("image/png", picture, 1436254200.0));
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
    const std::string picture(10 * 1024 * 1024, 'p');
    std::vector<std::string> earlier;
    {
        refserver::PictureStore firstRun;
        firstRun.setDirectory(dir.path());
        for (int i = 0; i < 5; ++i)
            earlier.push_back(firstRun.store("image/png", picture, 1436254200.0));
    }
    refserver::PictureStore secondRun;
    secondRun.setDirectory(dir.path());
    ASSERT_TRUE(secondRun.find(earlier.back())); // served from disk
    std::vector<std::string> later;
    for (int i = 0; i < 5; ++i)
        later.push_back(secondRun.store("image/png", picture, 1436254300.0));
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
        for (int tries = 0; tries < 500; ++tries) {
            const auto records = server.records();
            if (!records.empty() && records.back().bytes == "datagram " + std::to_string(last))
                return true;
            ::usleep(10'000);
        }
        return false;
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
