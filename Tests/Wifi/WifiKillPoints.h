#pragma once
// What a kill leaves of the files that hold the WiFi passwords' pairs (the
// preferences with the remembered login, radiusdial.conf with the last
// dial's record, the credential store and its key), and a start from them.
// A test takes the files at each replacement that foundation::observeReplacedFiles
// reports: the moments a kill leaves something new on disk.

#include "Class/Wifi/RememberedWifiLogin.h"
#include "Class/Wifi/WifiPasswords.h"
#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerState.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/CredentialStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wifitest {

// Each file's bytes; nullopt: not there.
using WifiFiles = std::map<std::filesystem::path, std::optional<std::string>>;

inline WifiFiles readWifiFiles()
{
    WifiFiles files;
    for (const std::filesystem::path& path :
         { foundation::UserDefaults::standard().file(), foundation::Paths::documentPath(dialer::RadiusDialConf::kFileName),
           foundation::Paths::dataDir() / store::CredentialStore::storeFileName(),
           foundation::Paths::dataDir() / store::CredentialStore::keyFileName() }) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            files[path] = std::nullopt;
            continue;
        }
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[path] = bytes.str();
    }
    return files;
}

// The files at every replacement while it lives, in their order.
class WifiKillPoints {
public:
    WifiKillPoints()
    {
        foundation::observeReplacedFiles([this](const std::filesystem::path&) { m_states.push_back(readWifiFiles()); });
    }
    ~WifiKillPoints() { foundation::observeReplacedFiles({}); }
    WifiKillPoints(const WifiKillPoints&) = delete;
    WifiKillPoints& operator=(const WifiKillPoints&) = delete;

    const std::vector<WifiFiles>& states() const { return m_states; }

private:
    std::vector<WifiFiles> m_states;
};

// A kill between two replacements: the files stay as the replacement
// numbered `after` (from 0) left them, or as they were when this was made
// (-1), while what runs beside the program (a server) goes on until the
// next replacement, the last moment such a kill leaves those files. There
// `atLastMoment` runs (or, when no replacement comes, at `end()`): it reads
// what the server has done by then and keeps it from doing more.
class WifiKillBetween {
public:
    WifiKillBetween(int after, std::function<void()> atLastMoment)
        : m_after(after)
        , m_atLastMoment(std::move(atLastMoment))
    {
        if (m_after < 0)
            m_files = readWifiFiles();
        foundation::observeReplacedFiles([this](const std::filesystem::path&) {
            if (m_replacements == m_after)
                m_files = readWifiFiles();
            else if (m_replacements == m_after + 1)
                lastMoment();
            ++m_replacements;
        });
    }
    ~WifiKillBetween() { foundation::observeReplacedFiles({}); }
    WifiKillBetween(const WifiKillBetween&) = delete;
    WifiKillBetween& operator=(const WifiKillBetween&) = delete;

    // The watched work has ended.
    void end()
    {
        foundation::observeReplacedFiles({});
        lastMoment();
    }
    // Whether the replacement it follows came.
    bool reached() const { return m_after < m_replacements; }
    // Whether no replacement came after it: the last kill of the work.
    bool last() const { return m_replacements <= m_after + 1; }
    const WifiFiles& files() const { return m_files; }

private:
    void lastMoment()
    {
        if (m_lastMomentPassed)
            return;
        m_lastMomentPassed = true;
        m_atLastMoment();
    }

    int m_after;
    int m_replacements { 0 };
    bool m_lastMomentPassed { false };
    std::function<void()> m_atLastMoment;
    WifiFiles m_files;
};

// A start after a kill that left these files: the files read anew, the
// dialer's process-wide state as at start, and what the app's start does
// with the WiFi passwords.
inline void startFrom(const WifiFiles& files)
{
    for (const auto& [path, bytes] : files) {
        if (bytes)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
        else
            std::filesystem::remove(path);
    }
    foundation::UserDefaults::resetStandard();
    dialer::DialerState::resetShared();
    dialer::DialerClient::resetShared();
    WifiPasswords::removeUnnamed();
}

// Every WiFi password the credential store holds, the dial's and the
// remembered login's, under any entry; sorted.
inline std::vector<std::string> storedWifiPasswords()
{
    auto& credentials = store::CredentialStore::shared();
    std::vector<std::string> found;
    for (const char* service : { dialer::RadiusDialConf::kCredentialService, RememberedWifiLogin::kCredentialService })
        for (const auto& entry : credentials.accounts(service))
            if (auto password = credentials.get(service, entry))
                found.push_back(*password);
    std::sort(found.begin(), found.end());
    return found;
}

// The remembered login as the form of the next start shows it.
struct RememberedPair {
    std::string account, password;
    bool switchOn;
    bool operator==(const RememberedPair&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RememberedPair& pair)
{
    return out << pair.account << "/" << pair.password << (pair.switchOn ? " on" : " off");
}

inline RememberedPair rememberedPair()
{
    return { RememberedWifiLogin::account(), RememberedWifiLogin::password(), RememberedWifiLogin::isRemembered() };
}

} // namespace wifitest
