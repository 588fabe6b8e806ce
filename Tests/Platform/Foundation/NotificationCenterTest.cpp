/*
 * Checks the observer registry: addObserver returns a token whose lifetime bounds the observation,
 * and postNotification calls the matching observers at once, passing the name, sender and
 * userInfo. Separate tests cover filtering by name and sender, owner-bound observers, changes made
 * during delivery, nested posts, and tokens that outlive their center. The fixture gathers
 * "who:name" strings in calls, so each test compares exactly who ran and in what order.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include "Tests/Support/PlatformTest.h"

#include <optional>

using namespace foundation;

class NotificationCenterTest : public testsupport::PlatformTest {
protected:
    NotificationCenter center;
    std::vector<std::string> calls;

    NotificationCallback record(std::string who)
    {
        return [this, who](const Notification& n) { calls.push_back(who + ":" + n.name); };
    }
};

// An empty name or a null sender matches any. A post with no sender skips observers tied to one,
// and matching observers run in the order they were added.
TEST_F(NotificationCenterTest, NameAndSenderFiltersSelectObservers)
{
    int senderA = 0, senderB = 0;
    auto byName = center.addObserver("loginSuccess", nullptr, record("byName"));
    auto bySender = center.addObserver("loginSuccess", &senderA, record("bySender"));
    auto everything = center.addObserver("", nullptr, record("all"));
    auto anyNameFromB = center.addObserver("", &senderB, record("fromB"));

    center.postNotification("loginSuccess", &senderA);
    EXPECT_EQ(calls, (std::vector<std::string> { "byName:loginSuccess", "bySender:loginSuccess", "all:loginSuccess" }));

    calls.clear();
    center.postNotification("logout", &senderB);
    EXPECT_EQ(calls, (std::vector<std::string> { "all:logout", "fromB:logout" }));

    calls.clear();
    center.postNotification("loginSuccess");
    EXPECT_EQ(calls, (std::vector<std::string> { "byName:loginSuccess", "all:loginSuccess" }));
}

TEST_F(NotificationCenterTest, DeliversNameSenderAndUserInfo)
{
    int sender = 0;
    std::optional<Notification> got;
    // The token is kept in a local, since a dropped token ends the observation.
    auto token = center.addObserver("keyboardWillShow", nullptr, [&](const Notification& n) { got = n; });
    center.postNotification("keyboardWillShow", &sender, Json { { "height", 216 } });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, "keyboardWillShow");
    EXPECT_EQ(got->object, &sender);
    EXPECT_EQ(got->userInfo["height"], 216);
}

// Destroying or removing a token ends its observation. Moving a token hands that duty on, so the
// destroyed original removes nothing.
TEST_F(NotificationCenterTest, DroppingOrRemovingTheTokenEndsTheObservation)
{
    {
        auto scoped = center.addObserver("n", nullptr, record("scoped"));
        EXPECT_EQ(center.observerCount(), 1u);
    }
    auto removed = center.addObserver("n", nullptr, record("removed"));
    removed.remove();
    EXPECT_FALSE(removed.isActive());

    ObserverToken moved;
    {
        auto original = center.addObserver("n", nullptr, record("moved"));
        moved = std::move(original);
    }
    center.postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string> { "moved:n" });
    // Only the moved token's observation is still counted.
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST_F(NotificationCenterTest, AnObservationEndsWithItsOwner)
{
    auto owner = std::make_shared<int>(0);
    // Once the last outside reference to the owner goes, the observation ends and the token
    // reports inactive.
    auto token = center.addObserver(owner, "n", nullptr, record("owned"));
    center.postNotification("n");
    owner.reset();
    center.postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string> { "owned:n" });
    EXPECT_FALSE(token.isActive());
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, TheOwnerStaysAliveWhileItsCallbackRuns)
{
    auto owner = std::make_shared<std::string>("screen");
    std::weak_ptr<std::string> watch = owner;
    bool ownerAliveAfterDrop = false;
    // The center holds the owner while the callback runs, so the owner is freed only after the
    // call returns.
    auto token = center.addObserver(owner, "n", nullptr, [&](const Notification&) {
        owner.reset(); // the last outside reference goes away mid-call
        ownerAliveAfterDrop = !watch.expired();
    });
    center.postNotification("n");
    EXPECT_TRUE(ownerAliveAfterDrop);
    EXPECT_TRUE(watch.expired());
}

// Delivery goes to the observers present when the post starts, less any removed during delivery.
TEST_F(NotificationCenterTest, DeliveryGoesToTheObserversOfThePostTime)
{
    ObserverToken second, third, late;
    auto first = center.addObserver("n", nullptr, [&](const Notification& n) {
        calls.push_back("first:" + n.name);
        third.remove();                                         // not called yet: skipped
        late = center.addObserver("n", nullptr, record("late")); // added during delivery: not called
    });
    second = center.addObserver("n", nullptr, [&](const Notification& n) {
        calls.push_back("second:" + n.name);
        second.remove(); // removing itself mid-call is safe
    });
    third = center.addObserver("n", nullptr, record("third"));

    center.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string> { "first:n", "second:n" }));

    calls.clear();
    // second and third are already removed, so once first goes, only late is left.
    first.remove();
    center.postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string> { "late:n" });
}

// The inner post runs its observers before the outer callback continues.
TEST_F(NotificationCenterTest, APostInsideAPostIsDeliveredAtOnce)
{
    auto outer = center.addObserver("outer", nullptr, [&](const Notification&) {
        calls.push_back("outer");
        center.postNotification("inner");
        calls.push_back("outer done");
    });
    auto inner = center.addObserver("inner", nullptr, record("inner"));
    center.postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string> { "outer", "inner:inner", "outer done" }));
}

TEST_F(NotificationCenterTest, ATokenMayOutliveItsCenter)
{
    ObserverToken token;
    {
        NotificationCenter shortLived;
        token = shortLived.addObserver("n", nullptr, record("x"));
    }
    token.remove(); // must not touch the destroyed center
    EXPECT_FALSE(token.isActive());
}

TEST_F(NotificationCenterTest, TheDefaultCenterIsOneInstance)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
    // The local token ends the observation, whose callback uses this fixture, along with the test.
    auto token = NotificationCenter::defaultCenter().addObserver("velmora.test", nullptr, record("default"));
    NotificationCenter::defaultCenter().postNotification("velmora.test");
    EXPECT_EQ(calls, std::vector<std::string> { "default:velmora.test" });
}
