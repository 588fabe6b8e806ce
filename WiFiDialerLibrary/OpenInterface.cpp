/*
 * Implements the facade's dial, logout and PC-login operations over the shared DialerState. A dial
 * resolves the local and server addresses, runs phase 1 and writes the dial's record through
 * RadiusDialConf::keep. It then runs phase 2 and either settles the new record or puts the former
 * one back. disconnect reads that record and its stored password and sends a logout to the server
 * the record names. sendUserAccount checks the PC dialer code before handing the login over.
 */
#include "WiFiDialerLibrary/OpenInterface.h"

#include "WiFiDialerLibrary/CredentialBlock.h"
#include "WiFiDialerLibrary/DeviceHeader.h"
#include "WiFiDialerLibrary/DialerRequests.h"
#include "WiFiDialerLibrary/DialerSettings.h"
#include "WiFiDialerLibrary/DialerState.h"
#include "WiFiDialerLibrary/PcDialerCode.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/Interfaces.h"
#include "Platform/Net/NameLookup.h"
#include "Platform/Net/UdpSocket.h"
#include "Platform/Security/SecureWipe.h"

using dialer::DialerState;
using dialer::RadiusDialConf;

namespace {

// The first IPv4 address of the authentication server, or "" when the name
// does not resolve.
std::string lookUpAuthenticationServer()
{
    // Defaults are registered so DIALER_SERVER has a value; only the first resolved address is
    // used.
    dialer::registerDialerDefaults();
    const auto addresses = net::resolveIPv4(foundation::Settings::get("DIALER_SERVER"));
    return addresses.empty() ? std::string() : addresses.front();
}

bool isEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

} // namespace

std::string OpenInterface::newgetIPAddress()
{
    dialer::registerDialerDefaults();
    // Returns the last IPv4 address of the configured WiFi interface, or the error text when it
    // has none. That error text does not parse as an address, so a dial stops on it.
    return net::lastIPv4Address(foundation::Settings::get("WIFI_INTERFACE")).value_or(kErrorText);
}

std::optional<std::string> OpenInterface::startDialsetUsername(const std::optional<std::string>& username,
                                                               const std::optional<std::string>& password)
{
    auto& state = DialerState::shared();
    // Cleared first so that a failure below leaves none of a previous dial's addresses behind.
    state.localAddressText.clear();
    state.localAddress = {};
    state.serverAddress.clear();

    const auto address = newgetIPAddress();
    const auto addressBytes = net::parseDottedIPv4(address);
    if (!addressBytes)
        return kErrorText;
    state.localAddressText = address;
    state.localAddress = *addressBytes;
    // The addresses are stored before the credentials are checked, so they are set even when this
    // call returns an error.
    state.serverAddress = lookUpAuthenticationServer();

    if (isEmpty(username) || isEmpty(password))
        return kErrorText;
    // The limit applies to the user's own username and password, before the device header is
    // prepended.
    if (username->size() + password->size() > dialer::kMaxDialAccountAndPasswordBytes)
        return kTooLongText;
    // A server that cannot be looked up cannot be reached.
    if (state.serverAddress.empty())
        return kServerTimeoutText;

    const std::string accountName = dialer::deviceHeader() + *username;
    switch (dialer::phase1Request(accountName, *password)) {
    case dialer::Phase1Outcome::NoAnswer:
        return kServerTimeoutText;
    case dialer::Phase1Outcome::NoChallenge:
        return kAuthenticationFailedText;
    case dialer::Phase1Outcome::ChallengeReceived:
        break;
    }
    // The record goes before the second phase: once the server has accepted,
    // only the record can log the dial out, and a kill may come at any time.
    const auto former = RadiusDialConf::keep(*username, state.localAddressText, state.challenge, state.serverAddress,
                                             *password);
    // When keep returns nothing, the record was not written and phase 2 will not run, so the clear
    // block that phase 1 kept is wiped here.
    if (!former) {
        state.wipePaddedBlock();
        return kErrorText;
    }
    switch (dialer::phase2Request()) {
    case dialer::Phase2Outcome::NoAnswer:
        // The server may have accepted: the new record stays, so that it can be logged out.
        RadiusDialConf::settle();
        return kServerTimeoutText;
    case dialer::Phase2Outcome::RefusedWithoutReason:
        // A refusal leaves no session on the server, so the former record file, or its absence, is
        // restored.
        RadiusDialConf::putBack(*former);
        return kAuthenticationFailedText;
    case dialer::Phase2Outcome::RefusedWithReason:
        RadiusDialConf::putBack(*former);
        // Returns the server's reason text as phase 2 stored it in the shared state.
        return state.reason;
    case dialer::Phase2Outcome::LoggedIn:
        break;
    }
    // Logged in: the new record stands, and passwords that no record names are dropped.
    RadiusDialConf::settle();
    return std::nullopt;
}

std::optional<std::string> OpenInterface::disconnect()
{
    const auto record = RadiusDialConf::read();
    auto password = RadiusDialConf::storedPassword(record);
    // storedPassword gives nothing unless all four record values are present, so no password is
    // held when this returns.
    if (!record.username || !record.ipaddress || !record.randkey || !record.radiusaddr || !password)
        return kErrorText;
    // The destination comes from a file: only a plain dotted IPv4 address is accepted.
    if (!net::parseDottedIPv4(*record.radiusaddr)) {
        security::secureWipe(*password);
        return kErrorText;
    }
    if (record.username->size() + password->size() > dialer::kMaxDialAccountAndPasswordBytes) {
        security::secureWipe(*password);
        return kTooLongText;
    }
    // Pieces of the randkey text that are not two hex digits leave their byte zero; only the first
    // 16 of the 20 bytes go to the logout.
    const auto key = RadiusDialConf::randkeyBytes(*record.randkey);
    auto& state = DialerState::shared();
    // The logout goes to the server the record names, not to the current DIALER_SERVER.
    state.serverAddress = *record.radiusaddr;

    const std::string accountName = dialer::deviceHeader() + *record.username;
    const auto outcome = dialer::logoutRequest(accountName, *password, *record.ipaddress,
                                               std::string_view(reinterpret_cast<const char*>(key.data()), 16));
    security::secureWipe(*password);
    switch (outcome) {
    case dialer::LogoutOutcome::NoAnswer:
        return kServerTimeoutText;
    case dialer::LogoutOutcome::RefusedWithReason:
        return state.reason;
    case dialer::LogoutOutcome::RefusedWithoutReason:
        return kAuthenticationFailedText;
    case dialer::LogoutOutcome::LoggedOut:
        break;
    }
    return std::nullopt;
}

int OpenInterface::checkValide(const std::optional<std::string>& text)
{
    return dialer::checkPcDialerCode(text) ? 1 : 0;
}

int OpenInterface::sendUserAccount(const std::optional<std::string>& account, const std::optional<std::string>& password,
                                   const std::optional<std::string>& code)
{
    // Cleared first so that lastPcLoginOutcome never reports an earlier call.
    m_lastPcLoginOutcome.reset();
    const auto bytes = dialer::checkPcDialerCode(code);
    // Only an invalid code gives 0; every later stop returns 1, whether or not a request was sent.
    if (!bytes)
        return 0;
    auto& state = DialerState::shared();
    state.serverAddress.clear();
    state.serverAddress = lookUpAuthenticationServer();
    if (state.serverAddress.empty())
        return 1;
    // A missing account or password is sent as empty.
    const std::string accountText = account.value_or("");
    const std::string passwordText = password.value_or("");
    if (accountText.size() + passwordText.size() > dialer::kMaxPcLoginAccountAndPasswordBytes)
        return 1;
    m_lastPcLoginOutcome = dialer::pcLoginRequest(accountText, passwordText, *bytes);
    return 1;
}
