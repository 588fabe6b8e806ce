// The reference server's own checks: what it refuses, and why.

#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/CredentialBlock.h"
#include "WiFiDialerLibrary/DeviceHeader.h"
#include "WiFiDialerLibrary/DialerCipher.h"
#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerPacket.h"
#include "WiFiDialerLibrary/DialerRequests.h"
#include "WiFiDialerLibrary/DialerState.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/UdpSocket.h"

#include <gtest/gtest.h>

using namespace dialer;
using authserver::Action;

namespace {

// Each test starts with account alice/pw on the fixture's server and DialerState pointing at
// 127.0.0.1.
class AuthServerTest : public dialertest::DialerTest {
protected:
    void SetUp() override
    {
        DialerTest::SetUp();
        server().addAccount("alice", "pw");
        auto& state = DialerState::shared();
        state.serverAddress = "127.0.0.1";
        state.localAddress = { 127, 0, 0, 1 };
    }

    // Sends bytes from 127.0.0.1 (or another loopback address) and gives the answer, if one comes.
    std::optional<std::string> exchange(const std::string& bytes, const std::string& from = "127.0.0.1")
    {
        return exchangeWith(server(), bytes, from);
    }

    // The server records a datagram once it has answered it, and notes
    // whether it did: the answer is awaited only when one was sent.
    std::optional<std::string> exchangeWith(authserver::AuthServer& to, const std::string& bytes,
                                            const std::string& from)
    {
        // Port 0 lets the system choose a port. Any 127.0.0.x can be bound, which lets tests pose
        // as distinct senders.
        auto socket = net::UdpSocket::open();
        socket->bind(from, 0);
        // Snapshotting the count first means only a record made after this send counts, even when
        // earlier records exist.
        const auto recordedBefore = to.recordCount();
        socket->sendTo(bytes, "127.0.0.1", to.port());
        const bool recorded = testsupport::runUntil([&] { return to.recordCount() > recordedBefore; });
        EXPECT_TRUE(recorded) << "the server never received the datagram";
        // An unanswered datagram returns at once instead of waiting out kLongDeadline.
        if (!recorded || !to.records().back().answered || !socket->waitReadable(dialertest::kLongDeadline))
            return std::nullopt;
        std::string buffer(4096, '\0');
        const auto d = socket->receiveFrom(buffer.data(), buffer.size());
        return d ? std::optional<std::string>(buffer.substr(0, d->count)) : std::nullopt;
    }

    // Reads the newest record, so it needs at least one exchange first.
    std::string lastVerdict() { return server().records().back().verdict; }

    // Builds a phase-1 request for alice/pw whose credential block carries address. corrupt flips
    // the low bit of the ciphertext's last byte. The default tag has two leading spaces; the "tag"
    // case drops them.
    static std::string phase1Packet(const std::string& key, const IPv4Bytes& address, const std::string& tag = "  1a2b",
                                    bool corrupt = false)
    {
        const auto block = paddedCredentialBlock(deviceHeader() + "alice", "pw", address);
        auto cipher = *encryptCredentials(key, block);
        if (corrupt)
            cipher[cipher.size() - 1] ^= 1;
        auto packet = DialerPacket::create(kCodeRequest, 1);
        packet.addAttribute(kAttrCredentials, cipher);
        packet.addAttribute(kAttrKey, key);
        packet.addAttribute(kAttrRequestTag, tag);
        return std::string(packet.bytes());
    }
};

TEST_F(AuthServerTest, Phase1Checks)
{
    const auto goodKey = phase1KeyFromNumber(77);
    struct Case {
        const char* name;
        std::string bytes;
        std::string verdict;
        bool challenged;
    };
    auto wrongLength = phase1Packet(goodKey, { 127, 0, 0, 1 });
    // Raising byte 3 by one makes the length field disagree with the datagram's size while the
    // rest of the packet stays valid.
    wrongLength[3] = static_cast<char>(wrongLength[3] + 1);
    // The tampered case names no verdict and only requires that the server did not accept it.
    const std::vector<Case> cases = {
        { "good", phase1Packet(goodKey, { 127, 0, 0, 1 }), "ok", true },
        { "length field", wrongLength, "length field differs from the datagram", false },
        { "not a phase-1 key", phase1Packet(std::string(16, 'k'), { 127, 0, 0, 1 }), "not a phase-1 key", false },
        { "address", phase1Packet(goodKey, { 10, 0, 0, 9 }), "block address differs from the sender", false },
        { "tag", phase1Packet(goodKey, { 127, 0, 0, 1 }, "1a2b"), "bad request tag", false },
        { "tampered", phase1Packet(goodKey, { 127, 0, 0, 1 }, "  1a2b", true), "", false },
    };
    for (const auto& c : cases) {
        const auto answer = exchange(c.bytes);
        if (!c.verdict.empty())
            EXPECT_EQ(lastVerdict(), c.verdict) << c.name;
        else
            EXPECT_NE(lastVerdict(), "ok") << c.name;
        // Requiring more than 20 bytes keeps the read of byte 20 in range. An answer counts as a
        // challenge only with 3 at byte 0 and 18 at byte 20.
        const bool challenged = answer && answer->size() > 20 && (*answer)[0] == 3 && (*answer)[20] == 18;
        EXPECT_EQ(challenged, c.challenged) << c.name;
    }
}

TEST_F(AuthServerTest, Phase2NeedsTheChallengeAsKey)
{
    ASSERT_EQ(phase1Request(deviceHeader() + "alice", "pw"), Phase1Outcome::ChallengeReceived);
    // Inverting the first challenge byte makes the key phase 2 sends differ from the challenge the
    // server issued.
    DialerState::shared().challenge[0] ^= 0xff;
    EXPECT_EQ(phase2Request(), Phase2Outcome::RefusedWithReason);
    EXPECT_EQ(lastVerdict(), "key is not the challenge");
}

TEST_F(AuthServerTest, PcLoginNeedsAZeroAuthenticator)
{
    auto packet = DialerPacket::create(kCodePcLogin, 2);
    packet.addAttribute(kAttrDeviceText, "model:iPhone os:8.3");
    packet.addAttribute(kAttrChallengeOrReason, pcLoginPayload("alice", "pw", { 1, 2, 3, 4, 5, 6, 7, 8, 8 }));
    exchange(std::string(packet.bytes()));
    EXPECT_EQ(lastVerdict(), "authenticator is not zero");
    // The same packet, with only its authenticator zeroed, is then accepted.
    packet.zeroAuthenticator();
    exchange(std::string(packet.bytes()));
    EXPECT_EQ(lastVerdict(), "ok");
}

TEST_F(AuthServerTest, LengthFieldClaimingMoreIsWalkedOverWhatArrived)
{
    server().pushAction(Action(Action::Kind::LongLengthField));
    EXPECT_EQ(phase1Request(deviceHeader() + "alice", "pw"), Phase1Outcome::ChallengeReceived);
    EXPECT_EQ(phase2Request(), Phase2Outcome::LoggedIn);
}

TEST_F(AuthServerTest, APhase1WaitsForItsPhase2OnlyWithinTheDialsDeadline)
{
    // A dial is two exchanges within the dialer's deadline each.
    const double dialDeadline = 2 * dialer::dialerTimeout();
    // If dialerTimeout() were 5, dialDeadline would be 10: a wait of 9.99 still logs in, while
    // 10.01 and 3600 find no phase 1.
    ASSERT_GT(dialDeadline, 0);
    const struct {
        const char* name;
        double wait;
        Phase2Outcome outcome;
        const char* verdict;
    } cases[] = {
        { "just inside", dialDeadline - 0.01, Phase2Outcome::LoggedIn, "ok" },
        { "just past", dialDeadline + 0.01, Phase2Outcome::RefusedWithReason, "no phase 1 from this address" },
        { "long after", 3600, Phase2Outcome::RefusedWithReason, "no phase 1 from this address" },
    };
    for (const auto& c : cases) {
        // Each case gets its own clock and server. DIALER_PORT and a reset shared client send the
        // phase requests to timed.
        auto clock = std::make_shared<foundation::ManualClock>();
        authserver::Options options;
        options.clock = clock;
        authserver::AuthServer timed(options);
        timed.addAccount("alice", "pw");
        ASSERT_TRUE(timed.start());
        foundation::Settings::set("DIALER_PORT", std::to_string(timed.port()));
        dialer::DialerClient::resetShared();
        ASSERT_EQ(phase1Request(deviceHeader() + "alice", "pw"), Phase1Outcome::ChallengeReceived) << c.name;
        EXPECT_EQ(timed.sessionCount(), 1u) << c.name;
        clock->set(clock->now() + c.wait);
        EXPECT_EQ(phase2Request(), c.outcome) << c.name;
        EXPECT_EQ(timed.records().back().verdict, c.verdict) << c.name;
        // No session is left in any case: the login uses it up, and an expired one is dropped.
        EXPECT_EQ(timed.sessionCount(), 0u) << c.name;
    }
}

TEST_F(AuthServerTest, WaitingPhase1sAreCappedOldestFirst)
{
    auto clock = std::make_shared<foundation::ManualClock>();
    authserver::Options options;
    options.clock = clock;
    options.sessionLifetime = 10;
    // A session lives 10 seconds, and at most 3 may wait.
    options.maxSessions = 3;
    authserver::AuthServer capped(options);
    ASSERT_TRUE(capped.start());
    const auto key = phase1KeyFromNumber(77);
    // A flood from distinct loopback addresses, one second apart.
    for (std::uint8_t host = 11; host <= 15; ++host) {
        const std::string from = "127.0.0." + std::to_string(host);
        ASSERT_TRUE(exchangeWith(capped, phase1Packet(key, { 127, 0, 0, host }), from)) << from;
        // With hosts 11 to 15 the counts go 1, 2, 3, 3, 3, since the oldest session gives way once
        // three wait.
        EXPECT_EQ(capped.sessionCount(), std::min<std::size_t>(host - 10, 3)) << from;
        clock->set(clock->now() + 1);
    }
    // Kept: 13, 14 and 15, begun at seconds 2, 3 and 4. At 12.5 only 13 has
    // expired; at 14.5 all have. A refused phase 1 (wrong block address)
    // makes the server look at its sessions and answers at once.
    const auto refused = phase1Packet(key, { 10, 0, 0, 9 });
    // The loop ends with the clock at 5, so this moves it to 12.5.
    clock->set(clock->now() + 7.5);
    ASSERT_TRUE(exchangeWith(capped, refused, "127.0.0.20"));
    EXPECT_EQ(capped.sessionCount(), 2u);
    clock->set(clock->now() + 2);
    ASSERT_TRUE(exchangeWith(capped, refused, "127.0.0.20"));
    EXPECT_EQ(capped.sessionCount(), 0u);
}

} // namespace
