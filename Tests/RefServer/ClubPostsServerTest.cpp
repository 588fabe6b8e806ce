// A club's posts as the reference server lists them: newest first, as a
// forum does, so a new post comes before the demo's posts of 2015; and the
// club's post count ("invitation") counts it.

#include "Tests/Support/HangGuard.h"
#include "Tests/Support/ServerTest.h"

#include "RefServer/ActionRegistry.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Digest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

// The signing key that SetUp stores and clubAction signs with; both uses read this one constant,
// so they stay in step.
constexpr const char* kClubPostsKey = "0123456789abcdef";
// One fixed timestamp for every request, sent as a field and also appended to the signed text
// after the field values.
constexpr const char* kClubPostsTimestamp = "1436254200000";

using ClubFields = std::vector<std::pair<std::string, std::string>>;

class ClubPostsServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Set after the base SetUp so the server's signature check uses the same key as the signs
        // made here.
        foundation::Settings::set("SIGNING_KEY", kClubPostsKey);
    }

    // The action's reply, its fields signed in their order, as the app sends them.
    nlohmann::json clubAction(const std::string& action, const ClubFields& fields)
    {
        // The sign is the MD5 hex of the field values joined in their given order, without names,
        // then the timestamp, then the key; for organization_id 1 that is md5Hex("1" +
        // "1436254200000" + key).
        std::string signedText;
        httplib::Params params;
        for (const auto& [name, value] : fields) {
            signedText += value;
            params.emplace(name, value);
        }
        // The timestamp and sign fields themselves are not part of the values joined above.
        params.emplace("timestamp", kClubPostsTimestamp);
        params.emplace("sign", security::md5Hex(signedText + kClubPostsTimestamp + kClubPostsKey));
        httplib::Client client("127.0.0.1", server().apiPort());
        client.set_read_timeout(testsupport::kHangGuard);
        const auto result = client.Post(std::string("/").append(refserver::schoolActionPath(action)).c_str(), params);
        // An unanswered request records a failure and returns null JSON instead of stopping the
        // test.
        if (!result) {
            ADD_FAILURE() << action << " was not answered";
            return nullptr;
        }
        // Parsing without exceptions turns a malformed body into a discarded value rather than
        // throwing.
        return nlohmann::json::parse(result->body, nullptr, false);
    }

    std::vector<long long> postIdsOfClubOne()
    {
        std::vector<long long> ids;
        // Each element of the reply array is one post, in the server's listing order; a post
        // without "id" counts as 0.
        for (const auto& post : clubAction("Organization/getOrganizationBar", { { "organization_id", "1" } }))
            ids.push_back(post.value("id", 0LL));
        return ids;
    }

    nlohmann::json clubOneDetails()
    {
        const auto reply = clubAction("Organization/getOrganizationDetails", { { "student_id", "1025" }, { "organization_id", "1" } });
        // Only the first element of the reply array holds the club's details; an empty or
        // non-array reply gives null JSON.
        return reply.is_array() && !reply.empty() ? reply[0] : nlohmann::json();
    }
};

} // namespace

TEST_F(ClubPostsServerTest, ANewPostIsListedFirstAndCounted)
{
    // By their times: 07-06 10:00 (pinned), 07-05 20:15, 07-05 18:00, 07-04,
    // 07-03, 07-02, 07-01 19:00 and 07-01 09:00 (pinned).
    EXPECT_EQ(postIdsOfClubOne(), (std::vector<long long> { 1, 3, 4, 5, 6, 7, 8, 2 }));
    // Before anything is posted, the count equals the eight demo posts listed above.
    EXPECT_EQ(clubOneDetails().value("invitation", -1), 8);

    // These fields are signed in exactly this order, so reordering them changes the sign.
    const auto posted = clubAction("Organization/createBar", { { "city_id", "229" },
                                                               { "mass_organization_id", "1" },
                                                               { "student_id", "1025" },
                                                               { "student_name", "王芳" },
                                                               { "head", "" },
                                                               { "title", "新帖" },
                                                               { "content", "刚发的帖子" },
                                                               { "pic", "" },
                                                               { "record", "" } });
    ASSERT_EQ(posted.value("error", -1), 0) << posted.dump();

    const auto posts = clubAction("Organization/getOrganizationBar", { { "organization_id", "1" } });
    // Nine posts: the eight demo posts plus the new one.
    ASSERT_TRUE(posts.is_array() && posts.size() == 9) << posts.dump();
    EXPECT_EQ(posts[0].value("title", ""), "新帖");
    EXPECT_EQ(posts[0].value("user_name", ""), "王芳");
    std::vector<long long> after;
    for (const auto& post : posts)
        after.push_back(post.value("id", 0LL));
    // The new post comes even before the pinned posts, and the demo posts keep their earlier order
    // behind it.
    EXPECT_EQ(std::vector<long long>(after.begin() + 1, after.end()), (std::vector<long long> { 1, 3, 4, 5, 6, 7, 8, 2 }));
    EXPECT_EQ(clubOneDetails().value("invitation", -1), 9);
}
