// The pages the reference server serves by GET for the campus screens: the
// school map and the short demo pages under "apps/demo/"; and beside those
// pages the pictures that the club rows of the demo data name.

#include "Tests/Support/ServerTest.h"
#include "Tests/Support/HangGuard.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/RefServer.h"

#include <httplib.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

class CampusPagesServerTest : public testsupport::ServerTest {
protected:
    httplib::Result get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server().apiPort());
        client.set_read_timeout(testsupport::kHangGuard);
        return client.Get(("/" + path).c_str());
    }

    // Every picture path in one column of the demo data; a column may list several, comma-separated.
    std::set<std::string> picturesIn(const std::string& table, const std::string& column)
    {
        std::set<std::string> paths;
        for (const auto& row : server().data().query("SELECT " + column + " FROM " + table)) {
            std::istringstream list(store::textOf(row, column));
            for (std::string path; std::getline(list, path, ',');)
                if (!path.empty())
                    paths.insert(path);
        }
        return paths;
    }

    // The width and height of a PNG's header, or zeros when the bytes are no PNG.
    static std::pair<unsigned, unsigned> pngSize(const std::string& bytes)
    {
        if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
            return { 0, 0 };
        const auto word = [&](size_t at) {
            unsigned value = 0;
            for (size_t i = 0; i < 4; ++i)
                value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
            return value;
        };
        return { word(16), word(20) };
    }
};

TEST_F(CampusPagesServerTest, TheMapPageNamesItsSchool)
{
    const auto known = get(refserver::schoolActionPath("School/toSchoolMap") + "?school_id=1");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->status, 200);
    EXPECT_NE(known->body.find("维尔莫拉示范大学校园地图"), std::string::npos);
    const auto unknown = get(refserver::schoolActionPath("School/toSchoolMap") + "?school_id=1%26x%3D2");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

TEST_F(CampusPagesServerTest, DemoPagesAreServedAndOtherDemoFilesAreNot)
{
    const auto page = get("apps/demo/rule12.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("rule12"), std::string::npos);

    for (const std::string path : { "apps/demo/ad9.png", "apps/demo/", "apps/other/x.html" }) {
        const auto other = get(path);
        ASSERT_TRUE(other) << path;
        EXPECT_EQ(other->status, 404) << path;
    }
}

TEST_F(CampusPagesServerTest, EveryClubPictureOfTheDemoDataIsServedAsAPng)
{
    std::set<std::string> named;
    for (const auto& [table, column] : { std::pair { "club", "icon" }, { "club_banner", "pic" }, { "club_post", "pic1" } })
        named.merge(picturesIn(table, column));
    // Replies name their pictures in "pic"; the tracker inside a reply's message is not a picture of the data.
    named.merge(picturesIn("club_reply", "pic"));
    ASSERT_GE(named.size(), 19u);
    for (const auto& path : named) {
        const auto reply = get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
        EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png") << path;
        const auto [width, height] = pngSize(reply->body);
        EXPECT_GT(width, 0u) << path;
        EXPECT_GT(height, 0u) << path;
    }
    EXPECT_EQ(pngSize(get("apps/demo/club1.png")->body), std::make_pair(180u, 180u)) << "a club icon, 90 points at scale 2";
}

TEST_F(CampusPagesServerTest, NoOtherNameUnderTheDemoFolderIsAPicture)
{
    for (const std::string path : { "apps/demo/tracker.png", "apps/demo/club12.png", "apps/demo/club1.png.png",
                                    "apps/demo/CLUB1.png", "apps/demo/sub/club1.png", "apps/demo/..%2Fclub1.png" }) {
        const auto reply = get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
    }
}

} // namespace
