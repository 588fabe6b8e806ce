// A scripted run of the campus pages against the reference server program:
// the demo student opens "爱校园", goes through the tabs to the rule list
// of a category and pulls up its second page.

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

namespace {

class CampusScript : public ::testing::Test {
protected:
    testsupport::DemoRun m_demo;
};

TEST_F(CampusScript, ThroughTheTabsToTheSecondPageOfRules)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    // The demo student, signed in, who has seen the guide pages and the introduction.
    m_demo.writePreferences(testsupport::kSignedInDemoStudent);
    const auto outcome = m_demo.run(m_demo.startScript()
                                          + "tap picture:loveSchool\nwait 2\n"
                                            "tap 综合新闻\nwait 1\n"
                                            "tap 校园信息\nwait 1\n"
                                            "tap 规章制度\nwait 2\n"
                                            "tap 学籍管理\nwait 2\n"
                                            "swipe up\nwait 2\n"
                                            "stack\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_NE(outcome.out.find("HostViewController\nWSTableViewController\nRegulationTableViewController\n"),
              std::string::npos)
        << outcome.out;
    // Rules 25 to 16 are the first page; 15 comes with the second.
    EXPECT_NE(outcome.out.find("\"学籍管理规定第15条\""), std::string::npos) << outcome.out;
}

} // namespace
