// Scripted runs of the activities screen against the reference server's demo
// activities: signed out a login-type-0 activity asks for the login pop-up;
// signed in it opens its page with a sign the server accepts; a second like
// of the same activity is refused with "您已经点赞了".

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

namespace {

class ActivitiesScript : public ::testing::Test {
protected:
    // A student who has seen the guide pages and the introduction; signed in
    // as the demo student when asked.
    void writePreferences(bool signedIn) { m_demo.writePreferences(signedIn ? testsupport::kSignedInDemoStudent : ""); }

    testsupport::DemoRun m_demo;
};

// Opens the login-type-0 activity and prints the screens on the stack.
constexpr const char* kOpenTheActivity = "tap Zintari 校园歌手大赛\nwait 2\nstack\n";

TEST_F(ActivitiesScript, SignedOutAsksForTheLogin)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    writePreferences(false);
    const auto signedOut = m_demo.run(m_demo.startScript() + "tap picture:acvti\nwait 2\n" + kOpenTheActivity);
    ASSERT_EQ(signedOut.status, 0) << signedOut.err << signedOut.out;
    EXPECT_NE(signedOut.out.find("ActivityViewController\nLoginViewController"), std::string::npos) << signedOut.out;
}

TEST_F(ActivitiesScript, SignedInOpensTheSignedPageAndLikesOnce)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    writePreferences(true);
    const auto signedIn = m_demo.run(m_demo.startScript() + "tap picture:acvti\nwait 2\n" + kOpenTheActivity
                                          + "tap picture:BACK\nwait 1\ntap 赞\nwait 2\nalert\ntap 赞\nwait 2\nalert\n");
    ASSERT_EQ(signedIn.status, 0) << signedIn.err << signedIn.out;
    EXPECT_NE(signedIn.out.find("ActivityViewController\nKXHtmlViewController"), std::string::npos) << signedIn.out;
    // The page loaded: a refused sign would have failed it with 403.
    EXPECT_EQ(signedIn.err.find("apps/huodong/signed"), std::string::npos) << signedIn.err;
    EXPECT_NE(signedIn.out.find("title: 提示\nmessage: 您已经点赞了"), std::string::npos) << signedIn.out;
    EXPECT_EQ(signedIn.out.find("您已经点赞了"), signedIn.out.rfind("您已经点赞了")); // the first like counted
}

} // namespace
