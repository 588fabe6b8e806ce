// A scripted run through the app recommendations against the demo server:
// the "耍应用" tile, the category tab, a row that opens its App Store link
// (printed by "opened"), and a search whose found apps turn the button into "取消".

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

namespace {

class AppStoreScript : public ::testing::Test {
protected:
    // A student who has seen the guide pages and the home screen's introduction.
    void SetUp() override { m_demo.writePreferences(); }

    testsupport::DemoRun m_demo;
};

TEST_F(AppStoreScript, ARowOpensItsAppStoreLinkAndASearchFindsDemoApps)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";

    // Alerts of the start-up (an update offer) are closed first when they come.
    std::string script = m_demo.startScript();
    ASSERT_FALSE(HasFailure());
    script += "opened\n"
              "tap picture:PlayApp\n"
              "wait 1\n"
              "tap picture:fenlei@2x\n"
              "wait 1\n"
              "tap 二手书市\n"
              "opened\n"
              "tap picture:ic_menu_search\n"
              "wait 1\n"
              "tap 请输入应用名称\n"
              "type 校园\n"
              "tap 搜索\n"
              "wait 1\n"
              "stack\n"
              "dump\n";
    const auto outcome = m_demo.run(script);
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_EQ(outcome.out.rfind("itms-apps://itunes.apple.com/app/id900000309?mt=8&uo=4\n", 0), 0u)
        << "opened prints the one link since the last opened\n" << outcome.out;
    EXPECT_NE(outcome.out.find("AppSearchViewController"), std::string::npos) << outcome.out;
    const auto dump = outcome.out.substr(outcome.out.rfind("AppSearchViewController"));
    EXPECT_NE(dump.find("\"取消\""), std::string::npos) << outcome.out;
    EXPECT_NE(dump.find("校园地图"), std::string::npos) << outcome.out;
}

} // namespace
