#pragma once
// The installation's device record: the first-run set-up of DATA.SQLITE that
// writes it, and the device model name it carries.

#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Core/Statistics/dataCollection.h"

#include <filesystem>
#include <memory>
#include <string>

class DeviceRecord {
public:
    // The build number that stands for the app's version.
    static constexpr const char* kBuild = "20150707";
    static constexpr const char* kVersion = "2.0";

    // First run: stores "FirstTime" and "DEVICE_ID", creates the three tables
    // and inserts the device record. The returned connection is the
    // application delegate's for the rest of the run. A DATA.SQLITE made
    // again later gets a new record with the same DEVICE_ID.
    static std::shared_ptr<StatisticsDatabase> createDBWithPath(const std::filesystem::path& path);
    // A DATA.SQLITE made again after the old one was moved aside, or one that
    // a start killed while it made it left incomplete: the three tables and
    // the installation's device record, with the DEVICE_ID and "FirstTime"
    // it already has.
    static void recreateInDatabase(StatisticsDatabase& database);

    // The installation's vendor identifier: made once per data directory and
    // kept in its own file, apart from DATA.SQLITE and the preferences.
    static std::string deviceId();
    // Its file in the current data directory.
    static std::filesystem::path deviceIdFile();

    // The record for a device id and the first start's time text.
    static dataCollection make(const std::string& deviceId, const std::string& installTime);
    // A new vendor identifier: a UUID without "-", upper case.
    static std::string makeDeviceId();

    // The model name of the machine identifier (setting MACHINE).
    static std::string deviceString();
    // The model name of a machine identifier; unknown identifiers come back unchanged.
    static std::string deviceString(const std::string& machine);
    // The system version (setting SYSTEM_VERSION).
    static std::string systemVersion();
};
