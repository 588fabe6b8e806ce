// Two data folders of the program on one desktop keyring, which is one per
// person (a Secret Service of the test's own, Tests/Support/SecretServiceSession.h).
// Folder A dials with 记住密码 on; then folder B starts, or dials too; A's
// entries stay whole, and A still shows its remembered password and still
// logs out. The same holds for entries that an earlier version wrote without
// their folder: A takes them over, and B's sweeps leave them.

#include "Tests/Support/DemoRun.h"
#include "Tests/Support/SecretServiceSession.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Store/CredentialStoreFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using testsupport::DemoRun;
using testsupport::KeyringEntry;

[[maybe_unused]] const auto* const g_keyring
    = ::testing::AddGlobalTestEnvironment(new testsupport::KeyringSessionEnvironment);

// The Korvel student signs in, opens the WiFi login and dials demo / demo123
// with 记住密码 on.
const std::string kDialRemembered = "wait 4\n"
                                    "tapalert 取消\n"
                                    "tap picture:loveSchool\n"
                                    "tap 请输入手机号\n"
                                    "type 18900189000\n"
                                    "tap 获取验证码\n"
                                    "wait 1\n"
                                    "tap 请输入验证码\n"
                                    "type 123456\n"
                                    "tap 登录\n"
                                    "wait 2\n"
                                    "tap picture:shangWIFI\n"
                                    "wait 3\n"
                                    "tap 账号\n"
                                    "type demo\n"
                                    "tap 密码\n"
                                    "type demo123\n"
                                    "tap 记住密码\n"
                                    "tap 登录\n"
                                    "wait 3\n"
                                    "stack\n";

// The signed-in student opens the WiFi login again, shows the form, and logs out.
const std::string kReopenAndLogOut = "wait 4\n"
                                     "tapalert 取消\n"
                                     "tap picture:shangWIFI\n"
                                     "wait 3\n"
                                     "dump\n"
                                     "tap 断开链接\n"
                                     "wait 2\n"
                                     "dump\n";

// The keyring's id of a program's data folder.
std::optional<std::string> folderId(const DemoRun& run)
{
    const auto own = foundation::Paths::dataDir();
    foundation::Paths::setDataDir(run.data());
    auto id = store::CredentialStoreFolder::id(false);
    foundation::Paths::setDataDir(own);
    return id;
}

std::vector<KeyringEntry> sorted(std::vector<KeyringEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const KeyringEntry& a, const KeyringEntry& b) {
        return std::tie(a.service, a.account) < std::tie(b.service, b.account);
    });
    return entries;
}

std::vector<KeyringEntry> entriesOf(const std::optional<std::string>& folder)
{
    std::vector<KeyringEntry> found;
    for (const auto& entry : testsupport::keyringEntries())
        if (entry.folder == folder)
            found.push_back(entry);
    return sorted(found);
}

struct Case {
    const char* name;
    // What B does after A's dial: a start (B dialled before A, so that the
    // start has a folder of its own and entries to sweep by), or a dial.
    bool bStarts;
    // A's entries as an earlier version wrote them: without their folder.
    bool writtenWithoutFolder;
    friend void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }
};

class KeyringScript : public ::testing::TestWithParam<Case> {};

TEST_P(KeyringScript, WhatAnotherFolderDoesLeavesTheFirstFoldersPasswordsWhole)
{
    const auto& step = GetParam();
    DemoRun a, b;
    for (auto* run : { &a, &b }) {
        run->writePreferences();
        ASSERT_TRUE(run->startServer()) << "the demo server did not start";
        ASSERT_TRUE(run->startWifiPeers()) << "the authentication server did not start";
    }
    testsupport::clearKeyring();
    if (step.bStarts) {
        const auto bDialled = b.run(kDialRemembered);
        ASSERT_EQ(bDialled.status, 0) << bDialled.err << bDialled.out;
    }

    const auto dialled = a.run(kDialRemembered);
    ASSERT_EQ(dialled.status, 0) << dialled.err << dialled.out;
    const auto aFolder = folderId(a);
    ASSERT_TRUE(aFolder);
    auto aEntries = entriesOf(aFolder);
    // The dial's password and the remembered login's.
    ASSERT_EQ(aEntries.size(), 2u) << a.wifiPeerEvents();
    EXPECT_EQ(aEntries[0].service, "WiFiLogin");
    EXPECT_EQ(aEntries[1].service, "radiusdial");
    for (const auto& entry : aEntries)
        EXPECT_EQ(entry.secret, "demo123");
    std::optional<std::string> aHolds = aFolder;
    if (step.writtenWithoutFolder) {
        ASSERT_EQ(testsupport::dropFolderOfEntries(*aFolder), 2);
        for (auto& entry : aEntries)
            entry.folder.reset();
        aHolds.reset();
    }
    ASSERT_EQ(entriesOf(aHolds), aEntries);

    const auto inB = b.run(step.bStarts ? "stack\n" : kDialRemembered);
    ASSERT_EQ(inB.status, 0) << inB.err << inB.out;
    EXPECT_EQ(entriesOf(aHolds), aEntries);
    // B's own, under the same names as A's.
    EXPECT_EQ(entriesOf(folderId(b)).size(), 2u);

    // A shows its remembered password (seven dots in the secure field) and logs out.
    const auto reopened = a.run(kReopenAndLogOut);
    ASSERT_EQ(reopened.status, 0) << reopened.err << reopened.out;
    EXPECT_NE(reopened.out.find("\"•••••••\""), std::string::npos) << reopened.out;
    EXPECT_NE(a.wifiPeerEvents().find("logout demo"), std::string::npos) << a.wifiPeerEvents();
    // Whatever A looked up is A's now.
    if (step.writtenWithoutFolder) {
        EXPECT_TRUE(entriesOf(std::nullopt).empty());
        EXPECT_EQ(entriesOf(aFolder).size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, KeyringScript,
                         ::testing::Values(Case { "BStartsOfThisVersion", true, false },
                                           Case { "BDialsOfThisVersion", false, false },
                                           Case { "BStartsOfAnEarlierVersion", true, true },
                                           Case { "BDialsOfAnEarlierVersion", false, true }),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
