// Goals: building and encrypting a phase-2 request under 10 µs; a whole dial
// (phase 1 and phase 2) against the reference server on loopback under 5 ms.

#include "WiFiDialerLibrary/CredentialBlock.h"
#include "WiFiDialerLibrary/DeviceHeader.h"
#include "WiFiDialerLibrary/DialerCipher.h"
#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerPacket.h"
#include "WiFiDialerLibrary/DialerRequests.h"
#include "WiFiDialerLibrary/DialerState.h"
#include "WiFiDialerLibrary/OpenInterface.h"

#include "RefServer/Dialer/AuthServer.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The padded credential block is built once; each iteration only encrypts it and builds the
// packet. Reading the packet's bytes keeps the work from being optimised away.
void BM_BuildAndEncryptPhase2Request(benchmark::State& state)
{
    const auto padded = dialer::paddedCredentialBlock(dialer::deviceHeader() + "alice", "s3cret-pw", { 10, 0, 0, 2 });
    const std::string key(16, '\x5a');
    for (auto _ : state) {
        const auto cipher = dialer::encryptCredentials(key, padded);
        auto packet = dialer::DialerPacket::create(dialer::kCodeRequest, 2);
        packet.addAttribute(dialer::kAttrCredentials, *cipher);
        // The key attribute is four fixed bytes followed by the 16-byte key.
        packet.addAttribute(dialer::kAttrKey, std::string("\0\0\0\1", 4) + key);
        packet.addAttribute(dialer::kAttrDeviceText, dialer::versionText());
        packet.addAttribute(dialer::kAttrDeviceText, dialer::osText());
        packet.addAttribute(dialer::kAttrDeviceText, dialer::modelText());
        packet.addAttribute(dialer::kAttrDeviceText, dialer::screenText());
        packet.addAttribute(dialer::kAttrRequestTag, dialer::drawRequestTag());
        benchmark::DoNotOptimize(packet.bytes().data());
    }
}
BENCHMARK(BM_BuildAndEncryptPhase2Request);

// Starts the reference server with one account and points the dialer at it on loopback, through
// both the settings and the shared dialer state. Each iteration is a full phase 1 then phase 2.
void BM_WholeDialOnLoopback(benchmark::State& state)
{
    // A fixed directory under the temp directory, removed once the run ends.
    const auto dataDir = std::filesystem::temp_directory_path() / "velmora-dialer-bench";
    std::filesystem::create_directories(dataDir);
    foundation::Paths::setDataDir(dataDir);
    authserver::AuthServer server;
    server.addAccount("alice", "s3cret-pw");
    // When the server fails to start, the benchmark returns before any setting is changed.
    if (!server.start()) {
        state.SkipWithError("the reference server did not start");
        return;
    }
    foundation::Settings::set("DIALER_SERVER", "127.0.0.1");
    foundation::Settings::set("DIALER_PORT", std::to_string(server.port()));
    foundation::Settings::set("WIFI_INTERFACE", "lo");
    auto& dialState = dialer::DialerState::shared();
    dialState.serverAddress = "127.0.0.1";
    dialState.localAddressText = "127.0.0.1";
    dialState.localAddress = { 127, 0, 0, 1 };
    const auto accountName = dialer::deviceHeader() + "alice";
    for (auto _ : state) {
        const auto first = dialer::phase1Request(accountName, "s3cret-pw");
        // Phase 2 is tried only after a challenge; otherwise NoAnswer stands in for it, so the
        // check below reports a failed dial.
        const auto second = first == dialer::Phase1Outcome::ChallengeReceived ? dialer::phase2Request()
                                                                              : dialer::Phase2Outcome::NoAnswer;
        if (second != dialer::Phase2Outcome::LoggedIn) {
            state.SkipWithError("the dial failed");
            break;
        }
    }
    // break leaves the loop, so the server is stopped and the directory removed even after a
    // failed dial.
    server.stop();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_WholeDialOnLoopback)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
