/*
 * Drives OpenInterface's dial, logout and PC hand-off against the reference authentication server
 * that DialerTest provides, and checks what each call leaves behind. That covers the
 * radiusdial.conf property list in the documents folder, the dial passwords in the shared
 * credential store under RadiusDialConf's service, the shared DialerState, and the server's list
 * of received datagrams. A dial's first request has identifier 1, and a logout's has identifier 3.
 * phasesSent and the server's records count them. simulateRestart resets the shared state and
 * client but keeps files and store entries, so a later logout must work from the record alone.
 */
#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"
#include "Tests/WiFiDialerLibrary/LogoutCredentials.h"

#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerState.h"
#include "WiFiDialerLibrary/OpenInterface.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Store/CredentialStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using authserver::Action;
using dialer::RadiusDialConf;
using dialer::RadiusDialRecord;

namespace {

class OpenInterfaceTest : public dialertest::DialerTest {
protected:
    void SetUp() override
    {
        DialerTest::SetUp();
        // alice with s3cret-pw is the account most tests dial. With no scripted action, the server
        // answers by its accounts, so another password gets the wrong-password text.
        server().addAccount("alice", "s3cret-pw");
    }

    static std::string confText()
    {
        // Reads the record raw, so tests can search it for a clear password or compare it whole
        // before and after. A missing file makes the stream insert nothing, so the result is an
        // empty string.
        std::ifstream in(foundation::Paths::documentPath("radiusdial.conf"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::optional<foundation::PlistValue::Dict> confDict()
    {
        // Yields nullopt when read gives no value or its top level is not a dictionary; tests read
        // that as "no record".
        auto value = foundation::PropertyList::read(foundation::Paths::documentPath("radiusdial.conf"));
        if (!value || !value->dict())
            return std::nullopt;
        return *value->dict();
    }

    // A new run of the app: process-wide state as at start, files kept.
    static void simulateRestart()
    {
        // Only the two shared singletons are reset. The record file and the store entries stay, so
        // a later call can only rely on them.
        dialer::DialerState::resetShared();
        dialer::DialerClient::resetShared();
    }

    // The store's entries of dial passwords, sorted.
    static std::vector<std::string> dialPasswordEntries()
    {
        auto entries = store::CredentialStore::shared().accounts(RadiusDialConf::kCredentialService);
        // Sorted so that comparisons with expected vectors do not depend on the order the store
        // returns.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    static void removeDialPasswords()
    {
        // Clears every entry under the dial service but leaves the record file, which gives a
        // record that names no stored password.
        for (const auto& entry : dialPasswordEntries())
            store::CredentialStore::shared().remove(RadiusDialConf::kCredentialService, entry);
    }

    // The identifiers of the dial and logout requests the server received, in their order.
    std::vector<int> phasesSent()
    {
        // Only requests with code 1 are kept, and records without a parsed request are skipped.
        std::vector<int> phases;
        for (const auto& record : server().records())
            if (record.request && record.request->code == 1)
                phases.push_back(record.request->identifier);
        return phases;
    }
};

TEST_F(OpenInterfaceTest, SuccessfulDialWritesTheRecordAndStoresThePassword)
{
    // An accepted dial writes a four-key record (username, ipaddress, radiusaddr, randkey) and
    // puts alice online; the password goes only to the store.
    OpenInterface inter;
    EXPECT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
    EXPECT_EQ(server().onlineAccounts(), (std::vector<std::string> { "alice" }));

    const auto dict = confDict();
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->size(), 4u);
    EXPECT_EQ(*dict->at("username").string(), "alice");
    EXPECT_EQ(*dict->at("ipaddress").string(), "127.0.0.1");
    EXPECT_EQ(*dict->at("radiusaddr").string(), "127.0.0.1");
    // randkey is the text form of phase 1's challenge. Twenty bytes written as two hex digits and
    // a space each give 20 × 3 = 60 characters ending in a space, the form randkeyBytes reads
    // back.
    const auto challenge = server().lastChallenge();
    ASSERT_TRUE(challenge);
    const auto& randkey = *dict->at("randkey").string();
    EXPECT_EQ(randkey, RadiusDialConf::randkeyText(*challenge));
    EXPECT_EQ(randkey.size(), 60u);
    EXPECT_EQ(randkey.back(), ' ');

    // The record text must not hold the password; storedPassword finds it through the entry name
    // the record yields.
    EXPECT_EQ(confText().find("s3cret-pw"), std::string::npos);
    EXPECT_EQ(RadiusDialConf::storedPassword(RadiusDialConf::read()), std::optional<std::string>("s3cret-pw"));
    for (const auto& record : server().records())
        EXPECT_EQ(record.verdict, "ok");
    EXPECT_TRUE(dialer::DialerState::shared().paddedBlock.empty()) << "the clear block is wiped once both phases used it";
}

TEST_F(OpenInterfaceTest, LogoutAfterARestartFromTheRecordAlone)
{
    {
        // The inner scope ends the first OpenInterface before the restart, so nothing of it can
        // carry over to the logout.
        OpenInterface inter;
        ASSERT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
    }
    const auto before = confText();
    simulateRestart();
    OpenInterface later;
    EXPECT_EQ(later.disconnect(), std::nullopt);
    const auto records = server().records();
    // Two dial phases plus one logout make three records; the logout's verdict is the third.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].verdict, "ok") << "the server checked the key against the dial's challenge";
    EXPECT_TRUE(server().onlineAccounts().empty());
    EXPECT_EQ(confText(), before) << "the logout leaves the record";
}

TEST_F(OpenInterfaceTest, LogoutRefusals)
{
    // Each refusal of a logout becomes disconnect's return: the server's reason text when one
    // comes, a fixed text for a code 3 without a reason, and a timeout text when nothing arrives.
    OpenInterface inter;
    ASSERT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
    Action withReason(Action::Kind::Reject);
    withReason.reason = "在线时间不足";
    server().pushAction(withReason);
    EXPECT_EQ(inter.disconnect(), std::optional<std::string>("在线时间不足"));
    server().pushAction(Action(Action::Kind::Reject));
    EXPECT_EQ(inter.disconnect(), std::optional<std::string>("认证失败")) << "code 3 refuses even without a reason";
    // Shortened so the silent case times out quickly.
    useDeadline(dialertest::kShortDeadline);
    server().pushAction(Action(Action::Kind::Silent));
    EXPECT_EQ(inter.disconnect(), std::optional<std::string>("服务器超时"));
}

TEST_F(OpenInterfaceTest, LogoutWithoutRecordSendsNothing)
{
    OpenInterface inter;
    // With no record, disconnect returns "error" before any datagram leaves.
    EXPECT_EQ(inter.disconnect(), std::optional<std::string>("error"));
    EXPECT_EQ(server().recordCount(), 0u);
}

TEST_F(OpenInterfaceTest, LogoutSendsOnlyToADottedAddress)
{
    // This record has a matching stored password, but its radiusaddr is not a plain dotted
    // address. disconnect returns "error" and the server sees nothing, so the address is checked
    // before sending.
    foundation::PlistValue::Dict dict {
        { "username", "alice" },
        { "ipaddress", "127.0.0.1" },
        { "randkey", std::string(60, '0') },
        { "radiusaddr", "127.0.0.1; rm -rf /" },
    };
    ASSERT_TRUE(foundation::PropertyList::write(foundation::Paths::documentPath("radiusdial.conf"), foundation::PlistValue(dict)));
    // The entry name is derived from the record just written, so the only thing wrong is the
    // address.
    store::CredentialStore::shared().set(RadiusDialConf::kCredentialService,
                                         RadiusDialConf::passwordEntry(RadiusDialConf::read()), "pw");
    OpenInterface inter;
    EXPECT_EQ(inter.disconnect(), std::optional<std::string>("error"));
    EXPECT_EQ(server().recordCount(), 0u);
}

TEST_F(OpenInterfaceTest, LegacyPasswordIsMovedOutOfTheFileOnce)
{
    {
        OpenInterface inter;
        ASSERT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
    }
    // With the store entries gone, the file's clear password is the only one, as an earlier
    // version kept it.
    removeDialPasswords();
    auto dict = *confDict();
    dict["password"] = foundation::PlistValue("s3cret-pw");
    ASSERT_TRUE(foundation::PropertyList::write(foundation::Paths::documentPath("radiusdial.conf"), foundation::PlistValue(dict)));

    // After the restart, the logout moves the password into the store and rewrites the record back
    // to four keys without it.
    simulateRestart();
    OpenInterface later;
    EXPECT_EQ(later.disconnect(), std::nullopt);
    EXPECT_EQ(confText().find("s3cret-pw"), std::string::npos);
    EXPECT_FALSE(confDict()->count("password"));
    EXPECT_EQ(confDict()->size(), 4u);
    EXPECT_EQ(RadiusDialConf::storedPassword(RadiusDialConf::read()), std::optional<std::string>("s3cret-pw"));
}

TEST_F(OpenInterfaceTest, ADialReplacesTheFormerRecordsPasswordAndTheLogoutSendsItsOwn)
{
    // bob is registered so his dial, made after alice's dial and logout, is accepted and replaces
    // her record.
    server().addAccount("bob", "b0b-pw");
    OpenInterface inter;
    ASSERT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
    ASSERT_EQ(inter.disconnect(), std::nullopt);
    ASSERT_EQ(inter.startDialsetUsername(std::string("bob"), std::string("b0b-pw")), std::nullopt);
    // Only the entry named by bob's record remains; alice's entry went when her record was
    // replaced.
    EXPECT_EQ(dialPasswordEntries(), std::vector { RadiusDialConf::passwordEntry(RadiusDialConf::read()) })
        << "alice's password is gone with her record";

    simulateRestart();
    OpenInterface later;
    EXPECT_EQ(later.disconnect(), std::nullopt);
    // The server decodes the logout's credentials, which shows the logout after a restart sent
    // bob's stored password.
    EXPECT_EQ(dialertest::lastLogoutCredentials(server()), std::pair(std::string("bob"), std::string("b0b-pw")));
}

// Which stored dial passwords a start keeps: the one the record names, and
// nothing while the record cannot be read.
TEST_F(OpenInterfaceTest, AStartKeepsOnlyThePasswordTheRecordNames)
{
    // A record that is never written; its entry name stands for a password no record names.
    const RadiusDialRecord other { "bob", "127.0.0.1", std::string(60, '1'), "127.0.0.1" };
    const std::string orphan = RadiusDialConf::passwordEntry(other);
    // The single entry name that earlier versions stored under, with no folder.
    const std::string legacy = RadiusDialConf::kLegacyCredentialAccount;
    // None: no file. Dialled: a real dial wrote the record. Unreadable: a directory sits where the
    // file should be, so read fails.
    enum class Record { None, Dialled, Unreadable };
    const struct {
        const char* what;
        Record record;
        bool ownEntry;
        std::vector<std::string> kept; // "own": the record's own entry
        std::optional<std::string> password;
    } cases[] = {
        { "no record", Record::None, false, {}, std::nullopt },
        { "a record with its own entry", Record::Dialled, true, { "own" }, "s3cret-pw" },
        { "a record of an earlier version", Record::Dialled, false, { legacy }, "legacy-pw" },
        { "a record that cannot be read now", Record::Unreadable, false, { legacy, orphan }, std::nullopt },
    };
    auto& credentials = store::CredentialStore::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeDialPasswords();
        // Each case starts from no entries and no record. remove_all also clears a directory an
        // earlier Unreadable case left.
        std::filesystem::remove_all(foundation::Paths::documentPath("radiusdial.conf"));
        if (c.record == Record::Dialled) {
            OpenInterface inter;
            ASSERT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
            // Dropping the entries after the dial leaves a record that names none of its own. The
            // legacy entry added below then supplies its password, which is why the case expects
            // "legacy-pw".
            if (!c.ownEntry)
                removeDialPasswords();
        } else if (c.record == Record::Unreadable) {
            std::filesystem::create_directories(foundation::Paths::documentPath("radiusdial.conf") / "in-the-way");
        }
        // Computed from whatever read gives before the extra entries go in. For a dialled record
        // with its own entry, this is the entry the cases call "own".
        const std::string own = RadiusDialConf::passwordEntry(RadiusDialConf::read());
        // Every case then holds an orphan and a legacy entry beside any own one.
        credentials.set(RadiusDialConf::kCredentialService, orphan, "orphan-pw");
        credentials.set(RadiusDialConf::kCredentialService, legacy, "legacy-pw");

        // With no record both extras go. An own entry keeps only itself. A record naming none
        // keeps the legacy entry. While the record cannot be read, nothing is removed.
        RadiusDialConf::removeUnnamedPasswords();
        std::vector<std::string> kept;
        for (const auto& entry : c.kept)
            kept.push_back(entry == "own" ? own : entry);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(dialPasswordEntries(), kept);
        if (c.record == Record::Dialled) {
            EXPECT_EQ(RadiusDialConf::storedPassword(RadiusDialConf::read()), c.password);
        }
    }
    // Removes the directory the last case put in the file's place, so later tests can write the
    // record.
    std::filesystem::remove_all(foundation::Paths::documentPath("radiusdial.conf"));
}

TEST_F(OpenInterfaceTest, ADialWhoseRecordCannotBeWrittenLeavesNoPassword)
{
    // A folder in the file's place: its replacement fails, as on a full or
    // read-only disk (as root, file modes do not stop a write).
    std::filesystem::create_directories(foundation::Paths::documentPath("radiusdial.conf") / "in-the-way");
    OpenInterface inter;
    // The record cannot be replaced, so the dial stops after phase 1 with "error", stores no
    // password and puts no one online.
    EXPECT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::optional<std::string>("error"));
    EXPECT_TRUE(dialPasswordEntries().empty());
    EXPECT_EQ(phasesSent(), std::vector { 1 }) << "without its record the dial's second phase is not sent";
    EXPECT_TRUE(server().onlineAccounts().empty());
    EXPECT_TRUE(dialer::DialerState::shared().paddedBlock.empty()) << "no clear block is left behind";
    // Removes the blocking directory so later tests can write the record.
    std::filesystem::remove_all(foundation::Paths::documentPath("radiusdial.conf"));
}

TEST_F(OpenInterfaceTest, DialErrorsInTheirOrder)
{
    // The cases follow the dial's own order of checks. First the interface address, before any
    // server lookup. Then the account, password and length checks, after the lookup but before any
    // datagram. Then the answers to phase 1 and phase 2. datagrams counts what reached the server.
    // serverLookedUp is whether DialerState holds a server address afterwards.
    struct Case {
        const char* name;
        std::string interfaceName;
        std::optional<std::string> account, password;
        std::vector<Action> script;
        std::optional<std::string> result;
        std::size_t datagrams;
        bool serverLookedUp;
        // Kept before the second phase went out; its silence may be an accept.
        bool recordKept = false;
    };
    Action reason(Action::Kind::Reject);
    reason.reason = "账号已欠费";
    // The length limit is exact: 100 account bytes with 85 password bytes are refused before
    // sending, while LongestAccountAndPasswordStillDial dials 100 with 84.
    const std::vector<Case> cases = {
        { "no address on the interface", "nosuch0", "alice", "s3cret-pw", {}, "error", 0, false },
        { "nil account", "lo", std::nullopt, "s3cret-pw", {}, "error", 0, true },
        { "empty password", "lo", "alice", "", {}, "error", 0, true },
        { "too long", "lo", std::string(100, 'a'), std::string(85, 'p'), {}, "账号或密码过长", 0, true },
        { "silence in phase 1", "lo", "alice", "s3cret-pw", { Action::Kind::Silent }, "服务器超时", 1, true },
        { "no challenge", "lo", "alice", "s3cret-pw", { Action::Kind::NoChallenge }, "认证失败", 1, true },
        { "silence in phase 2", "lo", "alice", "s3cret-pw", { Action::Kind::Answer, Action::Kind::Silent }, "服务器超时", 2, true, true },
        { "refused with a reason", "lo", "alice", "s3cret-pw", { Action::Kind::Answer, reason }, "账号已欠费", 2, true },
        { "refused without a reason", "lo", "alice", "s3cret-pw", { Action::Kind::Answer, Action::Kind::Reject }, "认证失败", 2, true },
        { "wrong password", "lo", "alice", "wrong", {}, "用户名或密码错误", 2, true },
    };
    for (const auto& c : cases) {
        // Each case starts without a record, so recordKept shows whether this failing dial wrote
        // one.
        std::remove(foundation::Paths::documentPath("radiusdial.conf").c_str());
        // The server keeps records across cases, so datagrams is checked as a difference from this
        // count.
        const auto before = server().recordCount();
        foundation::Settings::set("WIFI_INTERFACE", c.interfaceName);
        // Cases with a silent answer use the short deadline so the timeout comes quickly. The
        // others keep the long one so a slow answer is not taken for silence.
        const bool silence = std::any_of(c.script.begin(), c.script.end(),
                                         [](const Action& action) { return action.kind == Action::Kind::Silent; });
        useDeadline(silence ? dialertest::kShortDeadline : dialertest::kLongDeadline);
        // Queued actions answer the next requests in order. An empty script lets the server answer
        // by its accounts, which is how "wrong" gets the wrong-password text.
        for (const auto& action : c.script)
            server().pushAction(action);
        OpenInterface inter;
        EXPECT_EQ(inter.startDialsetUsername(c.account, c.password), c.result) << c.name;
        EXPECT_EQ(server().recordCount() - before, c.datagrams) << c.name;
        EXPECT_EQ(dialer::DialerState::shared().serverAddress.empty(), !c.serverLookedUp) << c.name;
        EXPECT_EQ(confDict().has_value(), c.recordKept) << c.name << ": a record only for a dial the server may have accepted";
        if (c.recordKept) {
            EXPECT_EQ(RadiusDialConf::storedPassword(RadiusDialConf::read()), c.password) << c.name;
        }
        EXPECT_TRUE(dialer::DialerState::shared().paddedBlock.empty()) << c.name << ": no clear block is left behind";
    }
}

// The record is kept before the second phase goes out; the server's answer
// decides which stays. A refusal puts the former record back with its
// password (or no record, as before the dial): the former dial can still be
// logged out, and the verdict reads the address it read before. An accept,
// or no answer (the server may have accepted), keeps the new record, the
// only one that can log the new dial out.
TEST_F(OpenInterfaceTest, TheSecondPhasesAnswerDecidesWhichRecordStays)
{
    // bob is registered so that a phase 2 the server answers itself can accept b0b-pw.
    server().addAccount("bob", "b0b-pw");
    Action withReason(Action::Kind::Reject);
    withReason.reason = "账号已欠费";
    // Accepted, but the answer comes long after the dialer gave up waiting.
    Action tooLate(Action::Kind::Answer);
    // Ten times the short deadline, which this case's dial uses, so the accept arrives after the
    // dialer stopped waiting.
    tooLate.delay = 10 * dialertest::kShortDeadline;
    const struct {
        const char* what;
        bool formerDial;              // alice dialled before, and is online
        const char* password;         // bob's, as typed
        std::optional<Action> phase2; // nullopt: the server's own answer
        std::optional<std::string> result;
        bool newRecordStays;
        std::optional<std::string> loggedOut; // whose dial the logout afterwards ends
    } cases[] = {
        { "refused with a reason", true, "b0b-pw", withReason, "账号已欠费", false, "alice" },
        { "refused without a reason", true, "b0b-pw", Action(Action::Kind::Reject), "认证失败", false, "alice" },
        { "a wrong password", true, "wrong", std::nullopt, "用户名或密码错误", false, "alice" },
        { "refused with no record before", false, "b0b-pw", Action(Action::Kind::Reject), "认证失败", false, std::nullopt },
        { "no answer", true, "b0b-pw", Action(Action::Kind::Silent), "服务器超时", true, std::nullopt },
        { "no answer with no record before", false, "b0b-pw", Action(Action::Kind::Silent), "服务器超时", true, std::nullopt },
        { "accepted, the answer too late", false, "b0b-pw", tooLate, "服务器超时", true, "bob" },
        { "accepted", true, "b0b-pw", std::nullopt, std::nullopt, true, "bob" },
    };
    auto& counters = dialer::ProbeCounters::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeDialPasswords();
        std::filesystem::remove(foundation::Paths::documentPath("radiusdial.conf"));
        useDeadline(dialertest::kLongDeadline);
        if (c.formerDial) {
            // When formerDial is set, alice's accepted dial writes the record and entry that the
            // refusal cases expect back.
            ASSERT_EQ(OpenInterface().startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
        }
        // Snapshots taken before bob's dial, compared after a refusal.
        const bool hadRecord = std::filesystem::exists(foundation::Paths::documentPath("radiusdial.conf"));
        const auto before = confText();
        const auto entriesBefore = dialPasswordEntries();
        OpenInterface inter;
        // Online some other way as well as by a dial: the verdict hangs on the record's address.
        counters.insideReplies = 3;
        counters.outsideReplies = 5;
        const int verdictBefore = inter.getPingResult();

        // Silent or delayed second phases use the short deadline so the dial gives up promptly.
        const bool waitsOut = c.phase2 && (c.phase2->kind == Action::Kind::Silent || c.phase2->delay > 0);
        useDeadline(waitsOut ? dialertest::kShortDeadline : dialertest::kLongDeadline);
        if (c.phase2) {
            // Phase 1 gets a plain answer so the dial reaches phase 2. Without a scripted phase2,
            // the server answers phase 2 itself by bob's account.
            server().pushAction(Action(Action::Kind::Answer));
            server().pushAction(*c.phase2);
        }
        const auto phasesBefore = phasesSent().size();
        EXPECT_EQ(inter.startDialsetUsername(std::string("bob"), std::string(c.password)), c.result);
        // Both phases go out in every case, so a record was kept before phase 2 whatever the
        // answer.
        EXPECT_EQ(phasesSent().size() - phasesBefore, 2u) << "both phases went out";

        if (c.newRecordStays) {
            const auto dict = confDict();
            ASSERT_TRUE(dict);
            EXPECT_EQ(*dict->at("username").string(), "bob");
            EXPECT_EQ(RadiusDialConf::storedPassword(RadiusDialConf::read()), std::optional<std::string>(c.password));
            EXPECT_EQ(dialPasswordEntries(), std::vector { RadiusDialConf::passwordEntry(RadiusDialConf::read()) })
                << "the former record's password is gone with it";
            // 3 because the new record's address is this interface's.
            EXPECT_EQ(inter.getPingResult(), 3);
        } else {
            EXPECT_EQ(std::filesystem::exists(foundation::Paths::documentPath("radiusdial.conf")), hadRecord);
            EXPECT_EQ(confText(), before) << "the former record is back";
            EXPECT_EQ(dialPasswordEntries(), entriesBefore) << "with its password, and no other";
            EXPECT_EQ(inter.getPingResult(), verdictBefore) << "the verdict reads the address it read before";
        }
        // Reset so the next case's counts start from zero.
        counters.reset();

        useDeadline(dialertest::kLongDeadline);
        const auto sent = server().recordCount();
        // disconnect logs out whoever the remaining record names: alice after a refusal, bob after
        // an accept.
        const auto logout = inter.disconnect();
        if (c.loggedOut) {
            EXPECT_EQ(logout, std::nullopt);
            ASSERT_TRUE(dialertest::lastLogoutCredentials(server()));
            EXPECT_EQ(dialertest::lastLogoutCredentials(server())->first, *c.loggedOut);
            const auto online = server().onlineAccounts();
            EXPECT_EQ(std::count(online.begin(), online.end(), *c.loggedOut), 0);
        } else {
            EXPECT_NE(logout, std::nullopt);
            // A failed logout still sends one request while any record remains, and none when the
            // refusal left no record.
            EXPECT_EQ(server().recordCount() - sent, c.newRecordStays || hadRecord ? 1u : 0u)
                << "a logout goes out while a record names a dial";
        }
    }
}

TEST_F(OpenInterfaceTest, LongestAccountAndPasswordStillDial)
{
    // 100 account bytes with 84 password bytes is the longest pair shown to dial.
    const std::string account(100, 'a');
    const std::string password(84, 'p');
    server().addAccount(account, password);
    OpenInterface inter;
    EXPECT_EQ(inter.startDialsetUsername(account, password), std::nullopt);
}

TEST_F(OpenInterfaceTest, FailedDialKeepsTheFormerRecord)
{
    OpenInterface inter;
    ASSERT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::nullopt);
    const auto before = confText();
    // The silent action answers the second dial's phase 1. The timeout there leaves the first
    // dial's record byte for byte.
    useDeadline(dialertest::kShortDeadline);
    server().pushAction(Action(Action::Kind::Silent));
    EXPECT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::optional<std::string>("服务器超时"));
    EXPECT_EQ(confText(), before);
}

TEST_F(OpenInterfaceTest, DialThatCannotKeepItsRecordIsAFailure)
{
    // A data directory under a plain file: nothing can be created in it, even by root.
    const auto blocker = dataDir() / "blocker";
    // A regular file; a data directory beneath it makes every create fail.
    std::ofstream(blocker) << "x";
    foundation::Paths::setDataDir(blocker / "home");

    OpenInterface inter;
    EXPECT_EQ(inter.startDialsetUsername(std::string("alice"), std::string("s3cret-pw")), std::optional<std::string>("error"));
    // The password cannot be stored, so the dial stops after phase 1 with "error".
    EXPECT_EQ(phasesSent(), std::vector { 1 }) << "without its password the dial's second phase is not sent";
    EXPECT_TRUE(server().onlineAccounts().empty());
    const auto sent = server().recordCount();
    EXPECT_EQ(inter.disconnect(), std::optional<std::string>("error"));
    EXPECT_EQ(server().recordCount(), sent) << "no logout is sent for a dial that kept no record";
    // Restores the data directory for later tests.
    foundation::Paths::setDataDir(dataDir());
}

TEST_F(OpenInterfaceTest, PcHandOff)
{
    OpenInterface inter;
    // nullopt and a 17-character string give 0; the 18-character string gives 1.
    EXPECT_EQ(inter.checkValide(std::nullopt), 0);
    EXPECT_EQ(inter.checkValide(std::string("01020304050607080")), 0);
    EXPECT_EQ(inter.checkValide(std::string("010203040506070808")), 1);

    // An id ending in 'g' makes sendUserAccount return 0 without sending anything.
    EXPECT_EQ(inter.sendUserAccount(std::string("alice"), std::string("s3cret-pw"), std::string("01020304050607080g")), 0);
    EXPECT_EQ(server().recordCount(), 0u);

    EXPECT_EQ(inter.sendUserAccount(std::string("alice"), std::string("s3cret-pw"), std::string("010203040506070808")), 1);
    EXPECT_EQ(server().pcHandOffAccounts(), (std::vector<std::string> { "alice" }));

    useDeadline(dialertest::kShortDeadline);
    server().pushAction(Action(Action::Kind::Silent));
    // Once the id passes, the return is 1 even when the server stays silent.
    EXPECT_EQ(inter.sendUserAccount(std::string("alice"), std::string("s3cret-pw"), std::string("010203040506070808")), 1);
    // Two records: the accepted hand-off and the one met with silence.
    EXPECT_EQ(server().recordCount(), 2u);

    // 200 + 43 = 243 bytes, one over the 242 in the message, so the request is not sent, yet the
    // return is still 1.
    EXPECT_EQ(inter.sendUserAccount(std::string(200, 'a'), std::string(43, 'p'), std::string("010203040506070808")), 1);
    EXPECT_EQ(server().recordCount(), 2u) << "more than 242 bytes are not sent";
}

TEST_F(OpenInterfaceTest, WiFiAddress)
{
    OpenInterface inter;
    EXPECT_EQ(inter.newgetIPAddress(), "127.0.0.1");
    foundation::Settings::set("WIFI_INTERFACE", "nosuch0");
    EXPECT_EQ(inter.newgetIPAddress(), "error");
}

TEST_F(OpenInterfaceTest, RandkeyPieces)
{
    std::string twentyFive;
    // Twenty-five three-character pieces; only the first 20 bytes are checked, and they read back
    // as 1 to 20.
    for (int i = 1; i <= 25; ++i) {
        char piece[4];
        // "%02x " writes three characters plus the terminator, which fills piece[4].
        std::snprintf(piece, sizeof piece, "%02x ", i);
        twentyFive += piece;
    }
    const auto bytes = RadiusDialConf::randkeyBytes(twentyFive);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bytes[i], i + 1);
    // Ten pieces: the unreadable sixth gives 0, and bytes past the tenth stay 0.
    const auto ten = RadiusDialConf::randkeyBytes("01 02 03 04 05 zz 07 08 09 0a");
    EXPECT_EQ(ten[4], 5);
    EXPECT_EQ(ten[5], 0) << "an unreadable piece gives 0";
    EXPECT_EQ(ten[9], 10);
    for (int i = 10; i < 20; ++i)
        EXPECT_EQ(ten[i], 0);
}

} // namespace
