/*
 * Writes the installation's device row into the statistics database, either when the database is
 * first created or when it is rebuilt. Both paths first settle "FirstTime" and "DEVICE_ID" in the
 * preferences, create the tables, then insert the row that make builds. The device id is read from
 * its own file, then from the preferences, and only then newly made; whichever wins is written
 * back to the file so later calls find it there.
 */
#include "Class/Core/Statistics/DeviceRecord.h"

#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Uuid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// Searched in order by deviceString; a machine identifier not listed here is returned as it
// stands.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kDeviceModels { {
    { "iPhone1,1", "iPhone 1G" },
    { "iPhone1,2", "iPhone 3G" },
    { "iPhone2,1", "iPhone 3GS" },
    { "iPhone3,1", "iPhone 4" },
    { "iPhone3,3", "Verizon iPhone 4" },
    { "iPhone4,1", "iPhone 4S" },
    { "iPhone5,1", "iPhone 5 (GSM)" },
    { "iPhone5,2", "iPhone 5 (GSM+CDMA)" },
    { "iPhone5,3", "iPhone 5c (GSM)" },
    { "iPhone5,4", "iPhone 5c (Global)" },
    { "iPhone6,1", "iPhone 5s (GSM)" },
    { "iPhone6,2", "iPhone 5s (Global)" },
    { "iPhone7,1", "iPhone6 Plus" },
    { "iPhone7,2", "iPhone6" },
} };

bool isDeviceId(const std::string& text)
{
    // Exactly 32 characters of digits and upper-case A to F, the form makeDeviceId produces; lower
    // case or a trailing newline (33 characters) fails.
    return text.size() == 32 && std::ranges::all_of(text, [](unsigned char c) {
        return std::isdigit(c) || (c >= 'A' && c <= 'F');
    });
}

std::string readDeviceIdFile()
{
    // A missing or unreadable file gives an empty text, which isDeviceId rejects.
    std::ifstream in(DeviceRecord::deviceIdFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string withoutBlanks(std::string text)
{
    // Only spaces are removed: "iPhone 5s (GSM)" becomes "iPhone5s(GSM)".
    std::erase(text, ' ');
    return text;
}

} // namespace

std::shared_ptr<StatisticsDatabase> DeviceRecord::createDBWithPath(const std::filesystem::path& path)
{
    auto& defaults = foundation::UserDefaults::standard();
    const auto firstTime = statisticsTimeNow();
    // Overwritten on every creation, unlike recreateInDatabase, which keeps a stored time.
    defaults.setObject(firstTime, "FirstTime");

    auto database = StatisticsDatabase::open(path, "open fail....");
    // The tables exist before the row is inserted.
    database->createTables();

    const auto deviceId = DeviceRecord::deviceId();
    defaults.setObject(deviceId, "DEVICE_ID");
    // Both keys are written out before the row that repeats them is inserted.
    defaults.synchronize();

    database->insertDeviceRecord(make(deviceId, firstTime));
    return database;
}

void DeviceRecord::recreateInDatabase(StatisticsDatabase& database)
{
    auto& defaults = foundation::UserDefaults::standard();
    auto installTime = defaults.stringForKey("FirstTime");
    if (installTime.empty()) {
        installTime = statisticsTimeNow();
        defaults.setObject(installTime, "FirstTime");
    }
    database.createTables();
    const auto deviceId = DeviceRecord::deviceId();
    if (defaults.stringForKey("DEVICE_ID") != deviceId)
        defaults.setObject(deviceId, "DEVICE_ID");
    defaults.synchronize();
    database.insertDeviceRecord(make(deviceId, installTime));
}

dataCollection DeviceRecord::make(const std::string& deviceId, const std::string& installTime)
{
    return {
        .DEVICE_ID_APP = deviceId + "@" + kBuild,
        .DEVICE_ID = deviceId,
        .APP_VER = kBuild,
        .APP_VER_S = kVersion,
        .SYS_TYPE = "2",
        .SYS_VER = systemVersion(),
        .DEVICE_TYPE = withoutBlanks(deviceString()),
        .INSTALL_TIME = installTime,
        .UNINSTALL_TIME = "",
        .PHONE1 = "",
        .PHONE2 = "",
        .MODE = "",
    };
}

std::filesystem::path DeviceRecord::deviceIdFile()
{
    return foundation::Paths::dataDir() / "Library" / "DeviceIdentifier";
}

std::string DeviceRecord::deviceId()
{
    std::string id = readDeviceIdFile();
    if (isDeviceId(id))
        return id;
    // An installation from before the identifier had its own file keeps the
    // one its preferences hold.
    id = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
    if (!isDeviceId(id))
        id = makeDeviceId();
    // Written back even when the id came from the preferences, so the file is read first next
    // time; a failed write is only logged, and the id is still returned.
    if (!foundation::writeFileAtomically(deviceIdFile(), id))
        foundation::log("device identifier not stored");
    return id;
}

std::string DeviceRecord::makeDeviceId()
{
    auto id = foundation::makeUuidString();
    // A standard UUID text loses its four hyphens, leaving 32 hex digits, which are then
    // upper-cased to match isDeviceId.
    std::erase(id, '-');
    std::ranges::transform(id, id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

std::string DeviceRecord::deviceString()
{
    return deviceString(foundation::Settings::get("MACHINE"));
}

std::string DeviceRecord::deviceString(const std::string& machine)
{
    for (const auto& [identifier, name] : kDeviceModels) {
        if (identifier == machine)
            return std::string(name);
    }
    return machine;
}

std::string DeviceRecord::systemVersion()
{
    // Registers "8.1" as SYSTEM_VERSION's default once per process, before the first read.
    static const bool registered = [] {
        foundation::Settings::registerDefault("SYSTEM_VERSION", "8.1");
        return true;
    }();
    (void)registered;
    return foundation::Settings::get("SYSTEM_VERSION");
}
