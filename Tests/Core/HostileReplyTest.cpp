// Replies an attacker on the network could send to any action: each is a
// failure or is read safely, nothing crashes and nothing is stored.

#include "CoreTest.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/Foundation/UserDefaults.h"

#include "RefServer/ActionRegistry.h"

#include <limits>

using coretest::CoreServerTest;
using refserver::ScriptedAnswer;

namespace {

// Sends malformed, deeply nested and oversized JSON bodies through ApiRequest::post to one
// scripted action and checks the reply class each one yields. When a case yields an object, its
// error() must read INT_MAX. The user defaults must match a snapshot taken before any case runs.
// Each case clears the server's scripts and scripts its own body with always(), so no answer left
// over from an earlier case can be read. post() blocks on the test loop until the reply callback
// fires.
const std::string kHostileAction = "Test/hostile";
const std::string kHostilePath = refserver::schoolActionPath(kHostileAction);

std::string repeated(const std::string& part, int times)
{
    std::string out;
    // Reserving once keeps the 100,000 and 200,000 repeats from reallocating as the string grows;
    // times is expected to be zero or more.
    out.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

class HostileReplyTest : public CoreServerTest {
protected:
    std::optional<ApiReply> post()
    {
        ApiAction action;
        action.path = kHostileAction;
        std::optional<ApiReply> reply;
        ApiRequest::post(action, [&](const ApiReply& r) {
            // A callback keeps its own copy, as screens do.
            reply = r;
        });
        // If the wait ends before the callback runs, the optional stays empty, and the caller's
        // ASSERT_TRUE reports that case by name.
        testsupport::runUntil([&] { return reply.has_value(); });
        return reply;
    }
};

} // namespace

TEST_F(HostileReplyTest, HostileBodiesFailOrReadSafely)
{
    const std::string megabyte(1024 * 1024, 'x');
    const struct {
        const char* what;
        std::string body;
        ApiReplyClass expected;
    } cases[] = {
        { "lists nested 100,000 deep", repeated("[", 100'000) + repeated("]", 100'000), ApiReplyClass::Failure },
        { "objects nested 100,000 deep", repeated("{\"a\":", 100'000) + "1" + repeated("}", 100'000),
          ApiReplyClass::Failure },
        { "unclosed, 200,000 deep", repeated("[", 200'000), ApiReplyClass::Failure },
        { "1 MB texts", "[{\"id\":\"" + megabyte + "\",\"title\":\"" + megabyte + "\"}]", ApiReplyClass::List },
        { "invalid UTF-8", "[{\"title\":\"\xff\xfe\xfd\"}]", ApiReplyClass::Failure },
        { "a number no double holds", "{\"error\":1e400}", ApiReplyClass::Failure },
        { "numbers past 64 bits", "{\"error\":184467440737095516160000,\"id\":-99999999999999999999999}",
          ApiReplyClass::Object },
    };
    // The snapshot is taken before the loop, so a key written by any case shows up in the final
    // comparison.
    const auto storedBefore = foundation::UserDefaults::standard().dictionaryRepresentation();
    for (const auto& c : cases) {
        server().clearScripts();
        server().script(kHostilePath, ScriptedAnswer::text(c.body, "application/json").always());
        const auto reply = post();
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->replyClass, c.expected) << c.what;
        if (reply->isObject()) {
            // An object reply here carries an error no int holds. For example,
            // 184467440737095516160000 is far past the int range, so error() clamps it to INT_MAX
            // rather than reading a wrapped or zero value that could pass for success.
            EXPECT_EQ(reply->error(), std::numeric_limits<int>::max()) << c.what;
        }
    }
    EXPECT_EQ(foundation::UserDefaults::standard().dictionaryRepresentation(), storedBefore);
}
