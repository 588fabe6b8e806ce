// A headless run of the program against the reference server program: the
// demo student opens the market, pages a category, publishes an item with a
// photo from the library and finds it among their own items.

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class MarketScript : public ::testing::Test {
protected:
    void SetUp() override { freshData(); }

    // A fresh data folder of the demo student, signed in, who has seen the guide pages and the introductions.
    void freshData()
    {
        fs::remove_all(m_demo.data());
        m_demo.writePreferences("<key>id</key><string>1024</string><key>school_id</key><string>1</string>");
        fs::create_directories(m_demo.data() / "Photos");
        std::ofstream(m_demo.data() / "Photos" / "lamp.png", std::ios::binary)
            << testsupport::readFile(fs::path(VELMORA_RESOURCES) / "logo6@2x.png");
    }

    testsupport::DemoRun m_demo;
};

TEST_F(MarketScript, TheStudentPagesACategoryPublishesWithAPhotoAndFindsTheItemAmongTheirOwn)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";

    // The demo server may offer an update; its alert comes at the start.
    const std::string closeUpdate = m_demo.closeStartAlert();
    ASSERT_FALSE(HasFailure());

    freshData();
    const auto outcome = m_demo.run("wait 4\n" + closeUpdate
                                 + "open StrollMarketController\n"
                                   "wait 2\n"
                                   "tap 书籍影音\n"
                                   "wait 2\n"
                                   "swipe up\n"
                                   "wait 2\n"
                                   "stack\n"
                                   "tap Back\n"
                                   "wait 1\n"
                                   "tap picture:add\n"
                                   "wait 1\n"
                                   "tap 名称\n"
                                   "type 宿舍台灯\n"
                                   "tap 分类\n"
                                   "tap 确定\n"
                                   "tap 新旧\n"
                                   "tap 确定\n"
                                   "tap 价格\n"
                                   "type 20\n"
                                   "return\n"
                                   "# The photo button lies clear over its \"添加照片\" hint.\n"
                                   "tap point:50,114\n"
                                   "tap 照片\n"
                                   "wait 1\n"
                                   "pick lamp.png\n"
                                   "wait 1\n"
                                   "tap 发布\n"
                                   "wait 2\n"
                                   "alert\n"
                                   "tapalert 确定\n"
                                   "wait 1\n"
                                   "open MyPublishController\n"
                                   "wait 2\n"
                                   "dump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    const auto stackEnd = outcome.out.find("message: 添加成功");
    ASSERT_NE(stackEnd, std::string::npos) << outcome.out;
    const auto before = outcome.out.substr(0, stackEnd);
    EXPECT_NE(before.find("StrollMarketController\nMarketListController\n"), std::string::npos) << before;

    const auto dump = outcome.out.substr(stackEnd);
    EXPECT_NE(dump.find("\"宿舍台灯\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"二手蓝牙耳机\""), std::string::npos) << "the demo student's own items" << dump;
}

} // namespace
