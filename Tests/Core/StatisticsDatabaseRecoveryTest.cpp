// A DATA.SQLITE that cannot hold the statistics is moved aside at the next
// start and made again, so the statistics never stop for good.

#include "Tests/Core/AppDelegateTestSupport.h"

#include "Class/Core/DeviceRecord.h"
#include "Class/Core/StatisticsPageVisits.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Store/Database.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace coretest {
namespace {

struct CorruptCase {
    const char* name;
    void (*write)(const std::filesystem::path&);
};

// Test names and gtest's output show the case's name, not its bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

void writeGarbage(const std::filesystem::path& path)
{
    std::ofstream(path, std::ios::binary) << std::string(4096, 'x') << "not a database";
}

void writeOtherSchema(const std::filesystem::path& path)
{
    auto opened = store::Database::open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.db->exec("create table pageDB (ID INTEGER PRIMARY KEY, className TEXT)"));
}

class StatisticsDatabaseRecoveryTest : public AppTest, public ::testing::WithParamInterface<CorruptCase> {
protected:
    static std::filesystem::path statisticsPath() { return foundation::Paths::documentPath("DATA.SQLITE"); }

    static std::vector<std::string> movedAside()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(foundation::Paths::documentsDir())) {
            const auto name = entry.path().filename().string();
            if (name.starts_with("DATA.SQLITE.corrupt-"))
                names.push_back(name);
        }
        return names;
    }

    size_t gatheredPages()
    {
        size_t count = 0;
        for (const auto& params : server().gathered())
            count += foundation::textOf(params, "table") == "g_page";
        return count;
    }
};

TEST_P(StatisticsDatabaseRecoveryTest, IsMovedAsideAndMadeAgainWithTheSameDevice)
{
    launch();
    quit();
    const auto deviceId = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
    ASSERT_FALSE(deviceId.empty());
    std::filesystem::remove(statisticsPath());
    GetParam().write(statisticsPath());

    launch();
    // 2015-07-07 15:30:00 in the pinned zone.
    EXPECT_THAT(movedAside(), testing::ElementsAre("DATA.SQLITE.corrupt-20150707-153000"));
    ASSERT_TRUE(StatisticsDatabase::isUsable(statisticsPath()));
    auto opened = store::Database::open(statisticsPath());
    ASSERT_TRUE(opened) << opened.error;
    const auto devices = opened.db->query("select * from dataCollectionDB");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(store::textOf(devices[0], "DEVICE_ID"), deviceId);

    // Statistics upload again.
    foundation::UserDefaults::standard().setObject("1024", "id");
    auto visit = std::make_shared<StatisticsPageVisits>(
        "ActivityViewController", StatisticsDatabase::open(statisticsPath(), "打开数据库失败"));
    visit->viewLoaded();
    visit->viewWillAppear();
    advance(5);
    visit->viewWillDisappear();
    advance(60);
    EXPECT_TRUE(loop().runUntil([&] { return gatheredPages() == 1; }));

    // A usable file stays where it is.
    quit();
    launch();
    EXPECT_EQ(movedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, StatisticsDatabaseRecoveryTest,
                         ::testing::Values(CorruptCase { "Garbage", writeGarbage },
                                           CorruptCase { "OtherSchema", writeOtherSchema }),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace coretest
