// Texts that are not UTF-8: a field holding one is refused with the
// action's own failure reply and never stored, and a stored one (a row of an
// older run) goes out with replacement characters, so one row can never
// turn a club's post list or a post's replies into an error.

#include "Tests/Support/HangGuard.h"
#include "Tests/Support/ServerTest.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/FormDecoding.h"
#include "RefServer/RefServer.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Digest.h"

#include <httplib.h>

namespace {

// Installed as SIGNING_KEY in SetUp and appended after the timestamp when postSigned signs a form,
// so the server accepts the forms these tests build.
constexpr const char* kTextTestKey = "0123456789abcdef";
// One fixed timestamp serves every form: it is sent as the timestamp field and also goes into the
// digest, so the sign always matches it.
constexpr const char* kTextTestTimestamp = "1436254200000";
// The write paths for replies and posts are where bad text must be refused. The two list paths are
// where stored bad text must go out replaced. Registration shows that a refusal takes that
// action's own failure shape.
const std::string kSaveReplyPath = refserver::schoolActionPath("Organization/saveOrganizationReply");
const std::string kCreatePostPath = refserver::schoolActionPath("Organization/createBar");
const std::string kRepliesPath = refserver::schoolActionPath("Organization/getOrganizationReply");
const std::string kPostsPath = refserver::schoolActionPath("Organization/getOrganizationBar");
const std::string kRegisterPath = refserver::schoolActionPath("Student/regStudent2");
// Compared byte for byte with the strings parsed out of the JSON answers; one is expected in place
// of each bad sequence.
const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

using TextFields = std::vector<std::pair<std::string, std::string>>;

// Holds the signing key and two helpers. postSigned sends a signed form over HTTP. countOf reads a
// table's row count straight from the server's store, so a refusal can be proven by a count that
// does not move.
class FieldTextServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Set after the base SetUp has run, so this value replaces any SIGNING_KEY the base left.
        foundation::Settings::set("SIGNING_KEY", kTextTestKey);
    }

    // A form of the fields, signed over `signs` in order, as the app sends it.
    httplib::Result postSigned(const std::string& path, TextFields fields, const std::vector<std::string>& signs)
    {
        // Values are joined in the order of `signs`, not of `fields`. For a reply, message comes
        // after student_head, even though replyFields lists it third. A name absent from fields
        // adds nothing, and a name present twice adds both values.
        std::string signedText;
        for (const auto& name : signs)
            for (const auto& [field, value] : fields)
                if (field == name)
                    signedText += value;
        // Added only after the signed text is built, so timestamp and sign never sign themselves.
        // The digest is md5 of the signed text, then the timestamp, then the key.
        fields.emplace_back("timestamp", kTextTestTimestamp);
        fields.emplace_back("sign", security::md5Hex(signedText + kTextTestTimestamp + kTextTestKey));
        // httplib::Params is a multimap sorted by name, so the form goes out in name order. The
        // sign does not depend on sending order.
        httplib::Params params;
        for (const auto& [name, value] : fields)
            params.emplace(name, value);
        httplib::Client client("127.0.0.1", server().apiPort());
        // Bounds the wait so that a server that never answers fails the test instead of hanging
        // it.
        client.set_read_timeout(static_cast<time_t>(testsupport::kHangGuardSeconds), 0);
        // The Result is false when no HTTP answer arrives at all, which is what each
        // ASSERT_TRUE(result) guards against.
        return client.Post(("/" + path).c_str(), params);
    }

    long long countOf(const std::string& table)
    {
        // Queries the store directly rather than over HTTP. It is called before and after a
        // refused request to show that nothing was inserted.
        const auto rows = server().data().query("SELECT COUNT(*) AS n FROM " + table);
        // COUNT(*) yields exactly one row, and its value is read as text under the alias n, hence
        // stoll.
        return std::stoll(store::textOf(rows.front(), "n"));
    }
};

// A reply to post 3 by student 1025 in which only the message and the name vary, so a case can put
// a bad text into either while the rest stays valid.
TextFields replyFields(const std::string& message, const std::string& name = "王芳")
{
    return { { "post_bar_id", "3" }, { "student_id", "1025" }, { "message", message }, { "student_name", name },
             { "student_head", "" }, { "pic", "" }, { "record", "" } };
}

// The reply's signing order, which differs from the order replyFields lists the fields in.
const std::vector<std::string> kReplySigns = { "post_bar_id", "student_id", "student_name", "student_head", "message",
                                               "pic", "record" };

// A post to club 1 in city 229 in which only the title and the content vary.
TextFields postFields(const std::string& title, const std::string& content)
{
    return { { "city_id", "229" }, { "mass_organization_id", "1" }, { "student_id", "1025" }, { "student_name", "王芳" },
             { "head", "" }, { "title", title }, { "content", content }, { "pic", "" }, { "record", "" } };
}

const std::vector<std::string> kPostSigns = { "city_id", "mass_organization_id", "student_id", "student_name", "head",
                                              "title", "content", "pic", "record" };

} // namespace

// Tests isUtf8 on its own, without the server. Each case is labelled with the kind of sequence it
// holds.
TEST(FormFieldText, WellFormedUtf8Only)
{
    const struct {
        const char* what;
        std::string text;
        bool wellFormed;
    } cases[] = {
        { "ASCII", "post 1", true },
        { "Chinese", "周三见", true },
        { "four bytes", "\xF0\x9F\x98\x80", true },
        { "the last code point", "\xF4\x8F\xBF\xBF", true },
        { "a surrogate", "\xED\xA0\x80", false },
        { "FF", "ok\xFF", false },
        { "an overlong NUL", "\xC0\x80", false },
        { "an overlong slash", "\xE0\x80\xAF", false },
        { "past U+10FFFF", "\xF4\x90\x80\x80", false },
        { "cut short", "\xE4\xB8", false },
        { "a lone continuation byte", "\x80", false },
        { "a lead without its continuation", "\xE4x\xAD", false },
    };
    // `what` is streamed into the failure message so that a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(refserver::isUtf8(c.text), c.wellFormed) << c.what;
}

TEST_F(FieldTextServerTest, AFieldThatIsNotUtf8IsRefusedAndNothingIsStored)
{
    // Each case puts one bad text into an otherwise valid signed form. It expects HTTP 200 with a
    // JSON object, a nonzero error carrying kNotTextMessage, and an unchanged row count in the
    // table that action writes to.
    const struct {
        const char* what;
        std::string path;
        TextFields fields;
        // A reference is enough here because kReplySigns and kPostSigns are namespace-scope
        // constants that outlive the array.
        const std::vector<std::string>& signs;
        const char* table;
    } cases[] = {
        { "a reply's message with a surrogate", kSaveReplyPath, replyFields("ok\xED\xA0\x80"), kReplySigns, "club_reply" },
        { "a reply's message with FF", kSaveReplyPath, replyFields("\xFF"), kReplySigns, "club_reply" },
        { "a reply's name cut short", kSaveReplyPath, replyFields("ok", "\xE4\xB8"), kReplySigns, "club_reply" },
        { "a post's content", kCreatePostPath, postFields("title", "\xED\xA0\x80"), kPostSigns, "club_post" },
        { "a post's title", kCreatePostPath, postFields("\xC0\x80", "content"), kPostSigns, "club_post" },
        // NUL is UTF-8, but a text read as a C string ends at it.
        { "a reply's message with a NUL", kSaveReplyPath, replyFields(std::string("ok\0hidden", 9)), kReplySigns,
          "club_reply" },
        { "a reply's name that is one NUL", kSaveReplyPath, replyFields("ok", std::string(1, '\0')), kReplySigns,
          "club_reply" },
        { "a post's title with a NUL", kCreatePostPath, postFields(std::string("ti\0tle", 6), "content"), kPostSigns,
          "club_post" },
    };
    for (const auto& c : cases) {
        // Taken for each case, so a case that slipped a row in shows up under its own name.
        const auto before = countOf(c.table);
        const auto result = postSigned(c.path, c.fields, c.signs);
        ASSERT_TRUE(result) << c.what;
        // The refusal lives in the body, not the HTTP status, since the action answers 200 as it
        // does for its other failures.
        EXPECT_EQ(result->status, 200) << c.what;
        const auto reply = nlohmann::json::parse(result->body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << c.what << ": " << result->body;
        // value() with a default keeps a missing key from throwing. A missing error reads as 0 and
        // fails the check.
        EXPECT_NE(reply.value("error", 0), 0) << c.what;
        EXPECT_EQ(reply.value("errormsg", ""), refserver::kNotTextMessage) << c.what;
        EXPECT_EQ(countOf(c.table), before) << c.what;
    }
    // The same forms with their texts whole are saved.
    const auto saved = postSigned(kSaveReplyPath, replyFields("ok 周三见 \xF0\x9F\x98\x80"), kReplySigns);
    ASSERT_TRUE(saved);
    // Parsed with the throwing overload, so a body that is not JSON fails the test.
    EXPECT_EQ(nlohmann::json::parse(saved->body)["error"], 0);
    const auto posted = postSigned(kCreatePostPath, postFields("title", "content"), kPostSigns);
    ASSERT_TRUE(posted);
    EXPECT_EQ(nlohmann::json::parse(posted->body)["error"], 0);
}

TEST_F(FieldTextServerTest, ARefusalHasTheFormOfTheActionsFailures)
{
    // Registration answers its failures as text holding {"error", "id"}.
    const auto registration = postSigned(kRegisterPath,
                                         { { "mobile", "13800000000" }, { "name", "\xFF" }, { "school_id", "1" },
                                           { "sex", "1" }, { "place", "229" }, { "token", "" } },
                                         { "mobile", "school_id" });
    // Only mobile and school_id are signed, so the bad name does not affect the sign check, and
    // the refusal must come from the text check.
    ASSERT_TRUE(registration);
    const auto reply = nlohmann::json::parse(registration->body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << registration->body;
    EXPECT_EQ(reply["error"], 2);
    EXPECT_EQ(reply["id"], refserver::kNotTextMessage);
    // A web page answers with a page; the query counts as much as a form.
    httplib::Client client("127.0.0.1", server().apiPort());
    client.set_read_timeout(static_cast<time_t>(testsupport::kHangGuardSeconds), 0);
    // The first query carries the same bytes as the surrogate case above, percent-encoded. The
    // second carries a NUL inside the value.
    for (const char* query : { "/apps/huodong/open?name=%ED%A0%80", "/apps/huodong/open?name=a%00b" }) {
        const auto page = client.Get(query);
        ASSERT_TRUE(page) << query;
        EXPECT_EQ(page->status, 400) << query;
        EXPECT_NE(page->body.find(refserver::kNotTextMessage), std::string::npos) << query << ": " << page->body;
    }
}

TEST_F(FieldTextServerTest, StoredTextThatIsNotUtf8GoesOutReplaced)
{
    // Rows as a server without the check stored them.
    ASSERT_TRUE(server().data().run("INSERT INTO club_reply (post_bar_id, student_id, message, student_name, student_head, "
                                    "pic, record, create_time) VALUES (3, '1025', ?, ?, '', '', '', '2015-07-06 08:00:00')",
                                    { std::string("ok\xED\xA0\x80"), std::string("\xFF") }));
    // Bound parameters bypass the text check and store the bytes as given. The post listing later
    // expects post 3 among club 1's posts.
    ASSERT_TRUE(server().data().run("UPDATE club_post SET content = ? WHERE id = 3", { std::string("new\xFF") }));

    // Listing replies signs only post_bar_id.
    const auto replies = postSigned(kRepliesPath, { { "post_bar_id", "3" } }, { "post_bar_id" });
    ASSERT_TRUE(replies);
    ASSERT_EQ(replies->status, 200) << replies->body;
    // Checked on the raw bytes before parsing, so the whole body must be UTF-8, not only the
    // fields looked at below.
    ASSERT_TRUE(refserver::isUtf8(replies->body));
    const auto list = nlohmann::json::parse(replies->body);
    ASSERT_TRUE(list.is_array());
    // The inserted row is expected third and last, so post 3 already has two replies.
    ASSERT_EQ(list.size(), 3u);
    const auto message = list.back()["message"].get<std::string>();
    // rfind at position 0 is a prefix test. The message must start with ok and one replacement
    // character, and what follows it is left open.
    EXPECT_EQ(message.rfind("ok" + kReplacement, 0), 0u) << message;
    // The single bad byte becomes exactly one replacement character.
    EXPECT_EQ(list.back()["student_name"], kReplacement);

    const auto posts = postSigned(kPostsPath, { { "organization_id", "1" } }, { "organization_id" });
    ASSERT_TRUE(posts);
    ASSERT_EQ(posts->status, 200) << posts->body;
    const auto postList = nlohmann::json::parse(posts->body);
    ASSERT_TRUE(postList.is_array());
    // Searched by id rather than indexed, since the list's order is not what this test checks.
    bool found = false;
    for (const auto& post : postList) {
        if (post["id"] == 3) {
            found = true;
            EXPECT_EQ(post["content"], "new" + kReplacement);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FieldTextServerTest, AnEmptyPictureIsRefusedLikeNoPicture)
{
    const struct {
        const char* what;
        httplib::MultipartFormDataItems items;
        int status;
    } cases[] = {
        { "no picture", { { "name", "x", "", "" } }, 400 },
        { "a picture of 0 bytes", { { "file", "", "a.png", "image/png" } }, 400 },
        { "a file of 1 byte", { { "file", "p", "a.png", "image/png" } }, 400 },
        { "a picture of 6 bytes", { { "file", "GIF89a", "a.gif", "image/gif" } }, 200 },
    };
    httplib::Client client("127.0.0.1", server().apiPort());
    client.set_read_timeout(static_cast<time_t>(testsupport::kHangGuardSeconds), 0);
    for (const auto& c : cases) {
        // The path starts as a std::string: a literal before a temporary one
        // draws a false -Wrestrict from GCC 12 at -O2.
        const auto result = client.Post((std::string("/") + refserver::kUploadPath).c_str(), c.items);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        // Only refusals have a known body; an accepted upload's body is not checked.
        if (c.status == 400) {
            EXPECT_EQ(result->body, "no file") << c.what;
        }
    }
}
