// The school map: its address and the waiting indicator of each load.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/MapViewController.h"

#include "Class/Core/Requests/ApiRequest.h"

namespace {

using namespace campustest;

const std::string kMapPath = actionPath("School/toSchoolMap");

class MapTest : public CampusTest {};

TEST_F(MapTest, TheAddressEndsWithTheSchoolIdEscaped)
{
    const std::string page = ApiRequest::actionUrl(ApiApplication::School, "School/toSchoolMap") + "?school_id=";
    const std::vector<std::pair<std::string, std::string>> cases {
        { "1", "1" },
        { "12a", "12a" },
        { "1&type=2", "1%26type%3D2" },
        { "1 2", "1%202" },
        { "", "" },
    };
    for (const auto& [id, query] : cases)
        EXPECT_EQ(MapViewController::mapUrl(id), page + query) << id;
}

TEST_F(MapTest, LoadsTheSchoolsMapPage)
{
    auto map = MapViewController::initWithSchoolId("1&x=2");
    pushAndSettle(map);
    EXPECT_EQ(map->view()->backgroundColor(), ui::Color::rgb255(242, 242, 242));
    const auto request = server().lastRequestTo(kMapPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    // The server reads the id back whole: the blank and "&" could not split it.
    EXPECT_EQ(request->queryValue("school_id"), "1&x=2");
    EXPECT_TRUE(request->queryValue("x").empty());
}

TEST_F(MapTest, EachLoadHasItsIndicatorStoppedByItsEnd)
{
    auto map = MapViewController::initWithSchoolId("1");
    pushAndSettle(map);
    auto first = map->indicator();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isAnimating()); // the page came
    // The first load starts while the screen is built, on the whole screen,
    // before the navigation puts the view below the bar.
    EXPECT_EQ(first->center(), ui::Screen::main().bounds().center());

    // A load whose page waits at the server keeps its own indicator turning.
    const auto page = server().scriptHeld(kMapPath, ScriptedAnswer::json(nlohmann::json::object()));
    map->webView()->loadRequest(MapViewController::mapUrl("1"));
    auto second = map->indicator();
    ASSERT_NE(second, first);
    ASSERT_TRUE(settleBesideHeld());
    EXPECT_TRUE(second->isAnimating());
    EXPECT_EQ(second->center(), map->view()->bounds().center()) << "a later load centres on the view as shown";
    server().releaseAnswers(page);
    settle();
    EXPECT_FALSE(second->isAnimating());

    // A failed load stops it too.
    server().script(kMapPath, ScriptedAnswer::noAnswer());
    map->webView()->loadRequest(MapViewController::mapUrl("1"));
    auto third = map->indicator();
    EXPECT_TRUE(third->isAnimating());
    settle();
    EXPECT_FALSE(third->isAnimating());
    EXPECT_EQ(visibleAlert(), "");
}

} // namespace
