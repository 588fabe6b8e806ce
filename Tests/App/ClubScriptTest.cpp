// A scripted run of the clubs against the reference server's demo clubs:
// the signed-in demo student puts the clubs tile on the home screen, opens
// "抱社团", switches to "我的社团", opens the search, takes a name from the
// hot-keyword pad and searches it. Then a club: a comment with an emoticon
// sent twice in a row, the post's replies, and the older composer.

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

namespace {

class ClubScript : public ::testing::Test {
protected:
    void SetUp() override { m_demo.writePreferences(testsupport::kSignedInDemoStudent); }

    testsupport::DemoRun m_demo;
};

TEST_F(ClubScript, TheStudentOpensTheClubsSwitchesToOwnClubsAndSearchesWithABubble)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    // Back on the home screen the start-up's alert shows again, and goes the same way.
    const std::string dismiss = m_demo.closeStartAlert();
    ASSERT_FALSE(HasFailure());
    const std::string script = "wait 4\n" + dismiss
        + "tap picture:moreLM\nwait 1\ntap 抱社团\nwait 1\ntap 完成\nwait 1\ntap picture:BACK\nwait 1\n" + dismiss
        + "tap picture:joinClub\nwait 2\nstack\n"
          "tap 我的社团\nwait 2\n"
          "tap picture:ic_menu_search\nwait 2\nstack\n"
          "tap 篮球社\nwait 1\n"
          "tap picture:ic_menu_search\nwait 2\ndump\n";
    const auto outcome = m_demo.run(script);
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_NE(outcome.out.find("HomeViewController\nSchoolClubViewController\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("SchoolClubViewController\nClubSearchViewController\n"), std::string::npos) << outcome.out;
    // The search field holds the bubble's name and the one result is the club of that name.
    EXPECT_NE(outcome.out.find("TextField (10, 10, 240, 40) \"篮球社\""), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\"每天下午五点篮球场见\""), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("\"吉他社\""), std::string::npos) << "the pad is hidden behind the results";
}

TEST_F(ClubScript, TheStudentCommentsWithAnEmoticonOnceAndReadsThePostsReplies)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    const std::string dismiss = m_demo.closeStartAlert();
    ASSERT_FALSE(HasFailure());
    const std::string script = "wait 4\n" + dismiss
        + "tap picture:moreLM\nwait 1\ntap 抱社团\nwait 1\ntap 完成\nwait 1\ntap picture:BACK\nwait 1\n" + dismiss
        + "tap picture:joinClub\nwait 2\n"
          "tap 吉他社\nwait 2\nstack\n"
          "tap picture:replay\nwait 1\n"
          "type 好听\n"
          "tap picture:smilebutton\nwait 1\n"
          "tap picture:0\n"
          "tap 发送\ntap 发送\nwait 2\n"
          "tap 新人吉他教学\nwait 2\nstack\ndump\nswipe up 300\nwait 2\ndump\n"
          "tap picture:BACK\nwait 1\ntap picture:BACK\nwait 1\n"
          "open PostClubViewController\nwait 1\nstack\n";
    const auto outcome = m_demo.run(script);
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_NE(outcome.out.find("SchoolClubViewController\nDetailClubViewController\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("DetailClubViewController\nClubTieziViewController\n"), std::string::npos) << outcome.out;
    // The two demo replies as plain text (no markup, no script), then the one new reply.
    EXPECT_NE(outcome.out.find("\"太棒了，我也想学！\""), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("<script>"), std::string::npos) << outcome.out;
    const auto first = outcome.out.find("\"好听[0]\"");
    EXPECT_NE(first, std::string::npos) << "the comment is among the post's replies\n" << outcome.out;
    // Two demo replies and one more: the second tap sent nothing.
    EXPECT_NE(outcome.out.find("Label (200, 5, 40, 30) \"3\""), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\nPostClubViewController\n"), std::string::npos) << outcome.out;
}

} // namespace
