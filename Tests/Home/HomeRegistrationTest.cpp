// A new student's first home screen: registration reloads the notices and the
// logo for school 0 and -1 (before the profile names the school) and then for
// the new school; only the newest reload may fill each view, whatever the
// order the replies land in. A registration whose profile does not come shows
// the student signed in, at the school the registration named.

#include "Tests/Home/HomeTest.h"

#include "Class/Core/Accounts/RegisterViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using hometest::HomeTest;

class HomeRegistrationTest : public HomeTest {
protected:
    // The registration pop-up over the home screen, filled in as a student does, then "完成".
    void registerNewStudent(const std::string& schoolId, const std::string& schoolName)
    {
        auto form = RegisterViewController::openOver(*navigation, std::string("13900007777"));
        ASSERT_TRUE(tap("姓名"));
        type("王小明");
        ASSERT_TRUE(tap("籍贯"));
        ASSERT_TRUE(tap("确定")); // the wheel's first city
        // What the school search pop-up posts when a school is chosen.
        foundation::NotificationCenter::defaultCenter().postNotification(
            kSelectedSchoolNotice, nullptr, Json { { "id", schoolId }, { "name", schoolName } });
        ASSERT_TRUE(tap("完成"));
    }

    // In the order the server took them.
    std::vector<std::string> schoolsAsked(const std::string& path, size_t since)
    {
        std::vector<std::string> asked;
        const auto requests = server().requestsTo(path);
        for (size_t i = since; i < requests.size(); ++i)
            asked.push_back(requests[i].field("school_id"));
        return asked;
    }

    // In the order of their numbers: the reloads of one turn reach the server in any order.
    static std::vector<std::string> sorted(std::vector<std::string> schools)
    {
        std::sort(schools.begin(), schools.end());
        return schools;
    }
};

TEST_F(HomeRegistrationTest, TheNewSchoolsNoticesAndLogoStayWhenTheOlderReloadsAnswerLast)
{
    startHome();
    closeUpdateOffer();
    ASSERT_TRUE(home->infoArray.empty()) << "school 0 has no notices";
    const auto noticesBefore = requestCount(hometest::kNoticesPath);
    const auto logosBefore = requestCount(hometest::kLogoPath);
    // The server answers the two older reloads of each view (school 0 and -1:
    // nothing) only once the newest reload's replies have landed.
    const auto older = [](const refserver::RecordedRequest& request) { return request.field("school_id") != "1"; };
    const auto olderNotices = server().holdAnswers(hometest::kNoticesPath, older);
    const auto olderLogos = server().holdAnswers(hometest::kLogoPath, older);
    const std::string schoolLogo = "apps/demo/logo_school1.png";

    registerNewStudent("1", "维尔莫拉示范大学");
    ASSERT_TRUE(testsupport::runUntil([&] {
        return home->infoArray.size() == 3 && !server().requestsTo(schoolLogo).empty()
            && server().answersWaiting(olderNotices) == 2 && server().answersWaiting(olderLogos) == 2;
    })) << "the new school's notices and logo came while the older reloads waited: " << home->infoArray.size()
        << " notices, logo asked for " << server().requestsTo(schoolLogo).size() << " times, "
        << server().answersWaiting(olderNotices) << " and " << server().answersWaiting(olderLogos) << " answers held";
    server().releaseAnswers(olderNotices);
    server().releaseAnswers(olderLogos);
    settle();
    EXPECT_EQ(server().answersWaiting(olderNotices), 0u);
    EXPECT_EQ(server().answersWaiting(olderLogos), 0u);

    // The requests are as they were: three reloads of each view.
    EXPECT_EQ(sorted(schoolsAsked(hometest::kNoticesPath, noticesBefore)), (std::vector<std::string> { "0", "0", "1" }));
    EXPECT_EQ(sorted(schoolsAsked(hometest::kLogoPath, logosBefore)), (std::vector<std::string> { "-1", "-1", "1" }));
    // The home shows the new school's three demo notices and its logo.
    ASSERT_EQ(home->infoArray.size(), 3u);
    EXPECT_EQ(home->infoArray[0]->title, "关于2015年暑假放假安排的通知");
    EXPECT_EQ(home->listTableView->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(home->logo->image());
    EXPECT_NE(home->logo->image()->name(), "schoolNum") << "the placeholder instead of the school's logo";
    EXPECT_EQ(server().requestsTo(schoolLogo).size(), 1u);
}

TEST_F(HomeRegistrationTest, ARegistrationWhoseProfileDoesNotComeShowsTheStudentSignedInAtTheNamedSchool)
{
    startHome();
    closeUpdateOffer();
    ASSERT_EQ(home->_label->currentTitle(), "请先登录...");
    const auto noticesBefore = requestCount(hometest::kNoticesPath);
    const auto logosBefore = requestCount(hometest::kLogoPath);
    // The profile's failure is answered once the registration's own reloads
    // have reached the server, so the server takes the reloads in the order
    // the home asked for them.
    const auto profile = server().scriptHeld(refserver::schoolActionPath("Student/getStudent"),
                                             refserver::ScriptedAnswer::withStatus(500));

    registerNewStudent("1", "维尔莫拉示范大学");
    ASSERT_TRUE(testsupport::runUntil([&] {
        return server().answersWaiting(profile) == 1 && requestCount(hometest::kNoticesPath) > noticesBefore
            && requestCount(hometest::kLogoPath) > logosBefore;
    })) << "the registration reloaded while the profile was asked for";
    server().releaseAnswers(profile);
    settle();
    EXPECT_EQ(visibleAlert(), "错误|网络错误|确定");
    ASSERT_TRUE(tapAlert("确定"));

    EXPECT_TRUE(StudentProfile::isSignedIn());
    EXPECT_EQ(home->_label->currentTitle(), "维尔莫拉示范大学");
    // The home's last reloads ask for the school the student is at.
    EXPECT_EQ(schoolsAsked(hometest::kNoticesPath, noticesBefore), (std::vector<std::string> { "0", "1" }));
    EXPECT_EQ(schoolsAsked(hometest::kLogoPath, logosBefore), (std::vector<std::string> { "-1", "1" }));
    ASSERT_EQ(home->infoArray.size(), 3u);
    // What the next start reads is what shows.
    foundation::UserDefaults::resetStandard();
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("school_name"), "维尔莫拉示范大学");
    EXPECT_EQ(StudentProfile::schoolId(""), "1");
}

} // namespace
