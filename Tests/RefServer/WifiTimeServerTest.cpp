// The reference WiFi-time server: its two requests, the checks of their
// unsigned fields and the demo student's minutes.

#include "Tests/Support/ServerTest.h"

#include "RefServer/RefServer.h"
#include "RefServer/WifiTimeServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

class WifiTimeServerTest : public testsupport::ServerTest {
protected:
    // Built from a whole base URL, because the query and the pop-up each have a base URL of their
    // own.
    httplib::Client client(const std::string& base) { return httplib::Client(base); }
};

TEST_F(WifiTimeServerTest, TheQueryChecksItsFields)
{
    auto http = client(server().wifiTimeBaseUrl());
    // The query takes a 14-digit date; a 9-digit date, a date with a letter, or a missing phone or
    // date are refused.
    const struct {
        std::string query;
        int status;
    } cases[] = {
        { "phone=18900189000&date=20150707090305", 200 },
        { "date=20150707090305", 400 },
        { "phone=18900189000", 400 },
        { "phone=18900189000&date=201577935", 400 },
        { "phone=18900189000&date=2015070709030x", 400 },
    };
    for (const auto& c : cases) {
        const auto reply = http.Get(std::string("/") + refserver::kWifiTimeQueryPath + "?" + c.query);
        ASSERT_TRUE(reply) << c.query;
        EXPECT_EQ(reply->status, c.status) << c.query;
    }
    // Refused requests are recorded too, so five cases make five records.
    EXPECT_EQ(server().requestsTo(refserver::kWifiTimeQueryPath).size(), std::size(cases)) << "every request is recorded";
}

TEST_F(WifiTimeServerTest, TheQueryKnowsTheKorvelStudentOnly)
{
    auto http = client(server().wifiTimeBaseUrl());
    auto korvel = http.Get(std::string("/") + refserver::kWifiTimeQueryPath + "?phone=18900189000&date=20150707090305");
    ASSERT_TRUE(korvel);
    // Checked as a prefix with rfind at 0, so a charset after the type still passes; the body is
    // still parsed as JSON.
    EXPECT_EQ(korvel->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    const auto known = nlohmann::json::parse(korvel->body);
    // The demo phone gets code 1 and a message, while the other number gets code 0.
    EXPECT_EQ(known["data"]["code"], 1);
    EXPECT_EQ(known["data"]["msg"], "本月已上网1234分钟,剩余1766分钟");
    auto other = http.Get(std::string("/") + refserver::kWifiTimeQueryPath + "?phone=13312345678&date=20150707090305");
    ASSERT_TRUE(other);
    EXPECT_EQ(nlohmann::json::parse(other->body)["data"]["code"], 0);
}

TEST_F(WifiTimeServerTest, ThePopUpChecksItsFieldsAndAnswersThreeCounts)
{
    auto http = client(server().wifiPopupBaseUrl());
    // Unlike the query, the pop-up takes the 9-digit date as well as the 14-digit one; 5 or 15
    // digits, or a missing phone, are refused.
    const struct {
        httplib::Params form;
        int status;
    } cases[] = {
        { { { "phone", "18900189000" }, { "date", "201577935" } }, 200 },
        { { { "phone", "18900189000" }, { "date", "20150707090305" } }, 200 },
        { { { "date", "201577935" } }, 400 },
        { { { "phone", "18900189000" }, { "date", "20157" } }, 400 },
        { { { "phone", "18900189000" }, { "date", "201507070903051" } }, 400 },
    };
    for (const auto& c : cases) {
        const auto reply = http.Post(std::string("/") + refserver::kWifiTimePopupPath, c.form);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status) << c.form.size();
    }
    const auto reply = http.Post(std::string("/") + refserver::kWifiTimePopupPath,
                                 httplib::Params { { "phone", "18900189000" }, { "date", "201577935" } });
    // The reply is a JSON array whose first element holds the counts as strings: 1234 used plus
    // 1766 left makes the 3000 total.
    const auto list = nlohmann::json::parse(reply->body);
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list[0]["data"]["CumulationTotall"], "3000");
    EXPECT_EQ(list[0]["data"]["CumulationAlready"], "1234");
    EXPECT_EQ(list[0]["data"]["CumulationLeft"], "1766");
}

} // namespace
