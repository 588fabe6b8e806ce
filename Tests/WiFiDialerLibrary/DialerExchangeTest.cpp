/*
 * Runs whole request and answer exchanges between the shared dialer client and the reference
 * server that the fixture starts on loopback. A test that needs a particular answer pushes a
 * scripted action before the request that consumes it. The tests cover the server-entry list and
 * its current index, the ten-entry limit, dropped decoy and late answers, answers cut at 4096
 * bytes, non-dotted server addresses, phase-1 and phase-2 outcomes and the PC login. Each check
 * reads the shared DialerState and DialerClient, or the server's records of what arrived.
 */
#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/DeviceHeader.h"
#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerRequests.h"
#include "WiFiDialerLibrary/DialerState.h"

#include "Platform/Net/UdpSocket.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace dialer;
using authserver::Action;

namespace {

class DialerExchangeTest : public dialertest::DialerTest {
protected:
    // The base SetUp must run first, because it resets the shared state these lines fill in and
    // starts the server. The account added here is the one every phase1() call logs in with.
    void SetUp() override
    {
        DialerTest::SetUp();
        auto& state = DialerState::shared();
        state.serverAddress = "127.0.0.1";
        state.localAddressText = "127.0.0.1";
        state.localAddress = { 127, 0, 0, 1 };
        server().addAccount("alice", "secret");
    }
    // The phase-1 user name is the 32-byte device header followed by the account name.
    Phase1Outcome phase1() { return phase1Request(deviceHeader() + "alice", "secret"); }

    // Uses the steady clock, so changes to the wall clock cannot affect the timing checks.
    static double secondsSince(std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(DialerExchangeTest, SilentServerGetsOneDatagramAndTheNextEntryIsChosen)
{
    auto& client = DialerClient::shared();
    ASSERT_TRUE(client.isBound());
    ASSERT_EQ(client.registerServerEntry("127.0.0.1", 28888, "vmDial7"), 0);
    // The silent action makes the server take the request but send nothing, so the client waits
    // out the whole short deadline.
    server().pushAction({ Action::Kind::Silent });
    useDeadline(dialertest::kShortDeadline);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(phase1(), Phase1Outcome::NoAnswer);
    EXPECT_GE(secondsSince(start), dialertest::kShortDeadline * 0.9);
    // Exactly one record shows the client sent a single datagram and did not resend during the
    // wait.
    EXPECT_EQ(server().recordCount(), 1u);
    // After the silent exchange the client holds two entries, and its index has moved to the
    // second.
    EXPECT_EQ(client.entryCount(), 2u);
    EXPECT_EQ(client.currentIndex(), 1u);

    // An answered request keeps the index.
    useDeadline(dialertest::kLongDeadline);
    EXPECT_EQ(phase1(), Phase1Outcome::ChallengeReceived);
    EXPECT_EQ(client.currentIndex(), 1u);
}

TEST_F(DialerExchangeTest, EleventhRegistrationIsRefusedAndRequestsStillGoOut)
{
    auto& client = DialerClient::shared();
    // Ten registrations succeed and the eleventh returns -1. The list stays at ten entries, and a
    // phase-1 request still reaches the server.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(client.registerServerEntry("127.0.0.1", 28888, "vmDial7"), 0);
    EXPECT_EQ(client.registerServerEntry("127.0.0.1", 28888, "vmDial7"), -1);
    EXPECT_EQ(phase1(), Phase1Outcome::ChallengeReceived);
    EXPECT_EQ(client.entryCount(), 10u);
}

TEST_F(DialerExchangeTest, ClientWithoutEntriesSendsNothing)
{
    auto socket = net::UdpSocket::open();
    auto packet = DialerPacket::create(kCodeRequest, 1);
    // A freshly reset client has no entry to send to, so send returns null and nothing reaches the
    // server.
    EXPECT_EQ(DialerClient::shared().send(packet, std::move(socket)), nullptr);
    EXPECT_EQ(server().recordCount(), 0u);
}

TEST_F(DialerExchangeTest, DecoyIsDroppedAndTheRealAnswerInTheSameWaitTaken)
{
    // The server first sends a decoy refusal, then the real challenge 0.1 s later. The client must
    // skip the decoy and keep waiting within the same deadline.
    Action decoyThenReal { Action::Kind::Answer };
    decoyThenReal.decoyFirst = true;
    decoyThenReal.delay = 0.1;
    server().pushAction(decoyThenReal);
    EXPECT_EQ(phase1(), Phase1Outcome::ChallengeReceived) << "the decoy (code 3 with a reason) was not taken";
    const auto challenge = server().lastChallenge();
    ASSERT_TRUE(challenge);
    EXPECT_EQ(DialerState::shared().challenge, *challenge);
}

TEST_F(DialerExchangeTest, LateAnswerIsNotTakenByTheNextRequest)
{
    Action late { Action::Kind::Answer };
    useDeadline(dialertest::kShortDeadline);
    // The answer comes 0.1 s after the short deadline has passed, so the first request gives up
    // with no answer.
    late.delay = dialertest::kShortDeadline + 0.1;
    server().pushAction(late);
    EXPECT_EQ(phase1(), Phase1Outcome::NoAnswer);
    // The late challenge arrives during the next request's wait, on the old port.
    server().pushAction({ Action::Kind::Silent });
    // The late challenge lands on the first request's port and is not read here. The silent server
    // leaves this request unanswered, and two records show no extra datagrams went out.
    EXPECT_EQ(phase1(), Phase1Outcome::NoAnswer);
    EXPECT_EQ(server().recordCount(), 2u);
}

TEST_F(DialerExchangeTest, AnswerLongerThan4096BytesIsCut)
{
    // Phase 1 must succeed first so that phase 2 has a challenge. The oversized answer is then cut
    // to 4096 received bytes, and the values in it are still read.
    ASSERT_EQ(phase1(), Phase1Outcome::ChallengeReceived);
    server().pushAction({ Action::Kind::Oversized });
    EXPECT_EQ(phase2Request(), Phase2Outcome::LoggedIn);
    EXPECT_EQ(DialerClient::shared().entries()[0].answerCount, 4096u);
    EXPECT_EQ(DialerState::shared().number85, 3600u);
    EXPECT_EQ(DialerState::shared().number27, 7200u);
}

TEST_F(DialerExchangeTest, ServerAddressThatIsNotDottedSendsNothing)
{
    // Only a dotted address is used; a host name yields no datagram, and phase 1 reports no
    // answer.
    DialerState::shared().serverAddress = "localhost";
    EXPECT_EQ(phase1(), Phase1Outcome::NoAnswer);
    EXPECT_EQ(server().recordCount(), 0u);
}

TEST_F(DialerExchangeTest, SendNumberGoesToStandardOutput)
{
    // Captures standard output around one exchange, where the send number is printed.
    testing::internal::CaptureStdout();
    phase1();
    const auto out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("send number is "), std::string::npos);
}

TEST_F(DialerExchangeTest, ChallengeAndPhase2Flow)
{
    // A short challenge fills only the front; the rest keeps what it held.
    DialerState::shared().challenge.fill(0xee);
    Action shortChallenge { Action::Kind::ShortChallenge };
    shortChallenge.challengeSize = 16;
    server().pushAction(shortChallenge);
    ASSERT_EQ(phase1(), Phase1Outcome::ChallengeReceived);
    const auto& challenge = DialerState::shared().challenge;
    EXPECT_EQ(std::vector<int>(challenge.begin() + 16, challenge.end()), (std::vector<int> { 0xee, 0xee, 0xee, 0xee }));
    const auto sent = *server().lastChallenge();
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 16, challenge.begin()));
    // The server checks the phase-2 key against its own challenge's first 16 bytes.
    EXPECT_EQ(phase2Request(), Phase2Outcome::LoggedIn);
    const auto records = server().records();
    // The two records are the phase-1 request and the phase-2 request, and the server judged the
    // second ok.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].verdict, "ok");
    EXPECT_EQ(DialerState::shared().vendorValues, (std::vector<std::string> { "campus-01", "gateway-l", "x" }));
}

TEST_F(DialerExchangeTest, Phase1AnswersWithoutChallenge)
{
    // An answer without a challenge ends phase 1 as NoChallenge. So does a bare accept with code
    // 2, length field 20 and no attributes.
    server().pushAction({ Action::Kind::NoChallenge });
    EXPECT_EQ(phase1(), Phase1Outcome::NoChallenge);
    Action accept { Action::Kind::Raw };
    accept.raw = std::string("\x02\x01\x00\x14", 4) + std::string(16, '\0');
    server().pushAction(accept);
    EXPECT_EQ(phase1(), Phase1Outcome::NoChallenge);
}

TEST_F(DialerExchangeTest, Phase2Answers)
{
    struct Case {
        const char* name;
        std::string raw;
        Phase2Outcome outcome;
        std::string reason;
    };
    const std::string zeros(16, '\0');
    // The length fields 0x1c and 0x18 are 20 + 8 and 20 + 4, each covering one type-18 reason
    // attribute. In the broken reason, the invalid byte is expected to become U+FFFD, encoded as
    // EF BF BD, while the valid byte stays.
    const std::vector<Case> cases = {
        { "accept without attributes", std::string("\x02\x02\x00\x14", 4) + zeros, Phase2Outcome::LoggedIn, "" },
        { "code 3 without reason", std::string("\x03\x02\x00\x14", 4) + zeros, Phase2Outcome::RefusedWithoutReason, "" },
        { "code 3 with reason", std::string("\x03\x02\x00\x1c", 4) + zeros + "\x12\x08" "\xe6\xac\xa0\xe8\xb4\xb9",
          Phase2Outcome::RefusedWithReason, "欠费" },
        { "broken UTF-8 reason", std::string("\x03\x02\x00\x18", 4) + zeros + "\x12\x04" "a\xff",
          Phase2Outcome::RefusedWithReason, "a\xEF\xBF\xBD" },
    };
    for (const auto& c : cases) {
        // Each case runs its own phase 1, so phase 2 always starts from a fresh challenge.
        ASSERT_EQ(phase1(), Phase1Outcome::ChallengeReceived) << c.name;
        Action raw { Action::Kind::Raw };
        raw.raw = c.raw;
        server().pushAction(raw);
        EXPECT_EQ(phase2Request(), c.outcome) << c.name;
        if (c.outcome == Phase2Outcome::RefusedWithReason) {
            EXPECT_EQ(DialerState::shared().reason, c.reason) << c.name;
        }
    }
}

TEST_F(DialerExchangeTest, PcLoginCarriesNoTagAndAZeroAuthenticator)
{
    const PcCode code { 1, 2, 3, 4, 5, 6, 7, 8, 8 };
    // Sends the plain account name and password with the checked code bytes. The server must
    // answer, record one request and list the account among its hand-offs.
    EXPECT_EQ(pcLoginRequest("alice", "secret", code), PcLoginOutcome::Answered);
    const auto records = server().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].verdict, "ok");
    ASSERT_TRUE(records[0].request);
    // The authenticator is sixteen zero bytes and type 44 is absent; type 44 is the request-tag
    // type written in DialerPacketTest. Type 31 carries the model and OS text once.
    EXPECT_EQ(records[0].request->authenticator, std::string(16, '\0'));
    EXPECT_FALSE(records[0].request->first(44));
    EXPECT_EQ(records[0].request->all(31), (std::vector<std::string> { "model:iPhone os:8.3" }));
    EXPECT_EQ(server().pcHandOffAccounts(), (std::vector<std::string> { "alice" }));
}

} // namespace
