// The pages the reference server serves by GET for the campus screens: the
// school map and the short demo pages under "apps/demo/".

#include "Tests/Support/ServerTest.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/RefServer.h"

#include <httplib.h>

namespace {

class CampusPagesServerTest : public testsupport::ServerTest {
protected:
    httplib::Result get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server().apiPort());
        client.set_read_timeout(10, 0);
        return client.Get(("/" + path).c_str());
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

    for (const std::string path : { "apps/demo/ad1.png", "apps/demo/", "apps/other/x.html" }) {
        const auto other = get(path);
        ASSERT_TRUE(other) << path;
        EXPECT_EQ(other->status, 404) << path;
    }
}

} // namespace
