// A scripted run of the side menu against the reference server program: the
// demo student signs in, opens the drawer, shares the app (a platform that
// refuses, then one that takes it), saves a grade through the profile form,
// picks an avatar from the photo library and quits from the menu.

#include "Tests/Support/DemoRun.h"

#include "Platform/Media/Image.h"
#include "Platform/Store/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SideMenuScript : public ::testing::Test {
protected:
    void SetUp() override { m_demo.writePreferences(); }

    // The one picture of the photo library (PHOTO_LIBRARY, "Photos" in the data folder).
    media::ImagePtr putPictureInPhotoLibrary(const std::string& name) const
    {
        auto picture = media::Image::filled({ 8, 6 }, 0xff0ac81e);
        const auto png = picture->pngData();
        EXPECT_TRUE(png);
        fs::create_directories(m_demo.data() / "Photos");
        std::ofstream(m_demo.data() / "Photos" / name, std::ios::binary) << png.value_or("");
        return picture;
    }

    std::vector<store::Row> serverRows(const std::string& sql) const
    {
        auto opened = store::Database::open(m_demo.serverData() / "refserver.sqlite");
        EXPECT_TRUE(opened.db) << "the reference server's database";
        return opened.db ? opened.db->queryValues(sql, {}) : std::vector<store::Row> {};
    }

    testsupport::DemoRun m_demo;
};

TEST_F(SideMenuScript, SignInSaveAGradePickAnAvatarAndQuit)
{
    ASSERT_TRUE(m_demo.startServer()) << "the reference server program did not start";
    const auto picked = putPictureInPhotoLibrary("avatar.png");

    std::string script = m_demo.startScript();
    ASSERT_FALSE(HasFailure());
    script += "tap picture:loveSchool\nwait 1\n";
    script += testsupport::kSignInThroughLoginPopup;
    script += "tap picture:rightButton\nwait 1\n"
              "stack\n"
              // Each answer takes the sheet away: it covers the menu, whose next row is tapped after.
              "tap 分享给好友\nwait 1\n"
              "share failure\nwait 1\n"
              "tap 分享给好友\nwait 1\n"
              "share success\nwait 1\n"
              // The grade list of the demo server is 2012级 to 2015级, ids 0 to 3.
              "tap 完善个人信息\nwait 1\n"
              "tap 年级\nwait 1\n"
              "tap 2014级\n"
              "tap 确定\n"
              "tap 提交\nwait 2\n"
              "alert\n"
              "tapalert 确定\nwait 1\n"
              "tap picture:boyImage\nwait 1\n"
              "tap 从相册中选取\nwait 1\n"
              "pick avatar.png\nwait 2\n"
              "alert\n"
              "tapalert 确定\n"
              "tap 退出Velmora\nwait 2\n"
              // Reached only when the quit did not end the run; it fails with status 1.
              "tap 退出之后\n";
    const auto outcome = m_demo.run(script);
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_NE(outcome.out.find("HomeViewController\nRightViewController\n"), std::string::npos)
        << "the drawer opens over the home screen\n"
        << outcome.out;
    EXPECT_NE(outcome.out.find("title: 完善个人信息\nmessage: 完善个人信息成功\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("title: 提示\nmessage: 头像上传成功，审核中\n"), std::string::npos) << outcome.out;

    // The server reads the grade as its id plus one.
    const auto grade = serverRows("SELECT grade_id FROM student_grade WHERE student_id = 1024");
    ASSERT_EQ(grade.size(), 1u);
    EXPECT_EQ(store::textOf(grade.front(), "grade_id"), "3");

    // The avatar is the picked picture, kept as PNG, and the same file went up for review.
    const std::string saved = testsupport::readFile(m_demo.data() / "Documents" / "iconImage.png");
    const auto decoded = media::Image::fromData(saved);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels(), picked->pixels());
    const auto head = serverRows("SELECT head FROM student WHERE id = 1024");
    ASSERT_EQ(head.size(), 1u);
    const std::string url = store::textOf(head.front(), "head");
    const fs::path uploaded = m_demo.serverData() / "uploads" / fs::path(url).filename();
    ASSERT_TRUE(fs::is_regular_file(uploaded)) << url;
    EXPECT_EQ(testsupport::readFile(uploaded), saved);
}

} // namespace
