// Every picture that the demo data names is served at its address, as a PNG
// of the size RefServer/demo-pictures.list gives it. The names come from the
// data, never from the list: any value of any demo table that is a path under
// "apps/demo/" (or a comma-separated list of them), and every such address in
// the replies that name pictures of their own. A new row whose picture nobody
// drew fails here.

#include "Tests/Support/ServerTest.h"
#include "Tests/Support/HangGuard.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/RecordedRequest.h"
#include "RefServer/RefServer.h"
#include "RefServer/RequestSignature.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Media/Image.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDemoFolder = "apps/demo/";

bool isDemoPicture(const std::string& path)
{
    return path.starts_with(kDemoFolder) && (path.ends_with(".png") || path.ends_with(".jpg"));
}

// The demo pictures in one value: the whole value, or each item of a comma-separated list.
void collectPictures(const std::string& value, const std::string& root, std::set<std::string>& into)
{
    std::istringstream list(value);
    for (std::string item; std::getline(list, item, ',');)
        if (item.starts_with(root) && isDemoPicture(item.substr(root.size())))
            into.insert(item.substr(root.size()));
}

void collectPictures(const nlohmann::json& reply, const std::string& root, std::set<std::string>& into)
{
    if (reply.is_string())
        collectPictures(reply.get<std::string>(), root, into);
    else if (reply.is_structured())
        for (const auto& member : reply)
            collectPictures(member, root, into);
}

// RefServer/demo-pictures.list: each picture's width and height.
std::map<std::string, std::pair<int, int>> listedSizes()
{
    std::map<std::string, std::pair<int, int>> sizes;
    std::ifstream list(VELMORA_DEMO_PICTURE_LIST);
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name, size;
        int width = 0, height = 0;
        if (line.empty() || line[0] == '#' || !(words >> name >> size))
            continue;
        if (std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2)
            sizes[name] = { width, height };
    }
    return sizes;
}

class DemoPicturesServerTest : public testsupport::ServerTest {
protected:
    httplib::Client client()
    {
        httplib::Client client("127.0.0.1", server().apiPort());
        client.set_read_timeout(testsupport::kHangGuard);
        return client;
    }

    // A signed demo request, as the app sends it, to an action that exists.
    httplib::Result post(const refserver::Action& action, const refserver::Fields& fields)
    {
        refserver::RecordedRequest request;
        request.fields = fields;
        request.fields.emplace_back("timestamp", "1436254200000");
        request.fields.emplace_back(
            "sign", refserver::expectedSign(request, action.signedFields, foundation::Settings::get("SIGNING_KEY")));
        std::string body;
        for (const auto& [name, value] : request.fields)
            body += (body.empty() ? "" : "&") + name + "=" + value;
        return client().Post(("/" + action.path).c_str(), body, "application/x-www-form-urlencoded");
    }

    // The demo pictures in every value of every table of the demo data.
    std::set<std::string> picturesOfTheRows()
    {
        std::set<std::string> named;
        for (const auto& table : server().data().query("SELECT name FROM sqlite_master WHERE type = 'table'"))
            for (const auto& row : server().data().query("SELECT * FROM \"" + store::textOf(table, "name") + "\""))
                for (const auto& [column, value] : row)
                    if (value)
                        collectPictures(*value, "", named);
        return named;
    }
};

TEST_F(DemoPicturesServerTest, EveryPictureThatTheDemoDataNamesIsServedAtItsListedSize)
{
    // Replies whose pictures are not in a table of their own, for each demo
    // school; the push messages' table is made by their first request.
    const struct {
        std::string path;
        std::string field;
        std::vector<std::string> values;
    } replies[] = {
        { refserver::schoolActionPath("Ad/getStartAd"), "school_id", { "1", "2" } },
        { refserver::schoolActionPath("PersonalCenter/getPersonalMap"), "school_id", { "1", "2" } },
        { refserver::schoolActionPath("Menu/getHomeInferiorPicture"), "school_id", { "1", "2" } },
        { refserver::schoolActionPath("PersonalCenter/getMsgPage"), "msg_id", { "3" } },
    };
    std::set<std::string> named;
    for (const auto& reply : replies) {
        const auto action = refserver::ActionRegistry::global().find(reply.path);
        ASSERT_TRUE(action) << reply.path;
        std::set<std::string> ofReply;
        for (const auto& value : reply.values) {
            const auto result = post(*action, { { reply.field, value } });
            ASSERT_TRUE(result) << reply.path;
            ASSERT_EQ(result->status, 200) << reply.path;
            collectPictures(nlohmann::json::parse(result->body), server().apiRoot(), ofReply);
        }
        EXPECT_FALSE(ofReply.empty()) << reply.path << " names no demo picture";
        named.merge(ofReply);
    }
    auto ofRows = picturesOfTheRows();
    ASSERT_TRUE(ofRows.contains("apps/demo/club1.png")) << "the rows are read";
    named.merge(ofRows);

    const auto sizes = listedSizes();
    ASSERT_TRUE(sizes.contains("club1.png")) << "cannot read " << VELMORA_DEMO_PICTURE_LIST;
    for (const auto& path : named) {
        const auto name = path.substr(std::string(kDemoFolder).size());
        const auto listed = sizes.find(name);
        EXPECT_TRUE(listed != sizes.end()) << name << " is not in RefServer/demo-pictures.list";
        const auto reply = client().Get(("/" + path).c_str());
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
        EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png") << path;
        const auto picture = media::Image::fromData(reply->body);
        EXPECT_TRUE(picture) << path << " does not decode";
        if (picture && listed != sizes.end()) {
            EXPECT_EQ(std::make_pair(picture->pixelWidth(), picture->pixelHeight()), listed->second) << path;
        }
    }
}

} // namespace
