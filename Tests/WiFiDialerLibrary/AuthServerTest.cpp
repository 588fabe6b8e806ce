// The reference server's own checks: what it refuses, and why.

#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/CredentialBlock.h"
#include "WiFiDialerLibrary/DeviceHeader.h"
#include "WiFiDialerLibrary/DialerCipher.h"
#include "WiFiDialerLibrary/DialerPacket.h"
#include "WiFiDialerLibrary/DialerRequests.h"
#include "WiFiDialerLibrary/DialerState.h"

#include "Platform/Net/UdpSocket.h"

#include <gtest/gtest.h>

using namespace dialer;
using authserver::Action;

namespace {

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

    // Sends bytes from 127.0.0.1 and gives the answer, if one comes.
    std::optional<std::string> exchange(const std::string& bytes)
    {
        auto socket = net::UdpSocket::open();
        socket->bind("127.0.0.1", 0);
        socket->sendTo(bytes, "127.0.0.1", server().port());
        if (!socket->waitReadable(dialertest::kShortDeadline))
            return std::nullopt;
        std::string buffer(4096, '\0');
        const auto d = socket->receiveFrom(buffer.data(), buffer.size());
        return d ? std::optional<std::string>(buffer.substr(0, d->count)) : std::nullopt;
    }

    std::string lastVerdict() { return server().records().back().verdict; }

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
    wrongLength[3] = static_cast<char>(wrongLength[3] + 1);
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
        const bool challenged = answer && answer->size() > 20 && (*answer)[0] == 3 && (*answer)[20] == 18;
        EXPECT_EQ(challenged, c.challenged) << c.name;
    }
}

TEST_F(AuthServerTest, Phase2NeedsTheChallengeAsKey)
{
    ASSERT_EQ(phase1Request(deviceHeader() + "alice", "pw"), Phase1Outcome::ChallengeReceived);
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

} // namespace
