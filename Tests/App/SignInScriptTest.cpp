// A scripted run signs the demo student in against the reference server:
// tap a login tile, type the number, ask for the code, type the code the
// demo server sends (the setting DEMO_SMS_CODE, "123456" by default) and
// sign in; the home screen then shows the student's school.

#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

void expectPrivate(const fs::path& root)
{
    EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::owner_all) << root;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto mode = entry.symlink_status().permissions() & fs::perms::all;
        if (entry.is_directory())
            EXPECT_EQ(mode, fs::perms::owner_all) << entry.path();
        else
            EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << entry.path();
    }
}

class SignInScript : public ::testing::Test {
protected:
    // A student who has seen the guide pages and the home screen's introduction.
    void SetUp() override { m_demo.writePreferences(); }

    testsupport::DemoRun m_demo;
};

TEST_F(SignInScript, TheDemoStudentSignsInAndTheHomeScreenShowsTheSchool)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";

    // Alerts of the start-up (an update offer) are closed first when they come.
    std::string script = m_demo.startScript();
    ASSERT_FALSE(HasFailure());
    script += "tap picture:loveSchool\n"
              "stack\n";
    script += testsupport::kSignInThroughLoginPopup;
    script += "stack\n"
              "dump\n";
    const auto outcome = m_demo.run(script);
    ASSERT_NE(outcome.out.find("LoginViewController"), std::string::npos)
        << "the login tile opened no login pop-up\n" << outcome.err << outcome.out;
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    const auto afterSignIn = outcome.out.substr(outcome.out.rfind("HomeViewController"));
    EXPECT_EQ(afterSignIn.find("LoginViewController"), std::string::npos) << outcome.out;
    EXPECT_NE(afterSignIn.find("维尔莫拉示范大学"), std::string::npos) << outcome.out;
    // The code is the server's to print, never the app's.
    EXPECT_EQ(outcome.err.find("123456"), std::string::npos);

    // Personal data stays the owner's: the app's folders are 0700 and its
    // files 0600, and so are the reference server's database and uploads.
    for (const auto& root : { m_demo.data(), m_demo.serverData() })
        expectPrivate(root);
}

} // namespace
