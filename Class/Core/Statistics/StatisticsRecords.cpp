/*
 * Turns database rows into the JSON records the statistics collector receives. There is one pair
 * of functions per table: an is...Reportable check decides whether a row is sent, and a ...Record
 * builder copies its columns under the collector's member names. Page visits and click events
 * share their device and extra members through addDeviceAndExtraMembers. The device record maps
 * its own columns and sends four members as "". The builders do not check the row themselves, so a
 * NULL column simply goes out as the "" that textOf gives.
 */
#include "Class/Core/Statistics/StatisticsRecords.h"

#include <initializer_list>

namespace {

// True only when every listed column reads as non-empty text. A NULL column counts as unset
// because textOf gives "" for it, and an empty list returns true.
bool allSet(const store::Row& row, std::initializer_list<const char*> columns)
{
    for (const char* column : columns) {
        if (store::textOf(row, column).empty())
            return false;
    }
    return true;
}

constexpr const char* kDeviceType = "2";

} // namespace

bool isPageVisitReportable(const store::Row& row, const std::string& className)
{
    const auto ext1I = row.find("EXT1_I");
    // EXT1_I holds the student's id and is NULL when signed out, so signed in means the column is
    // present and not NULL. A non-NULL empty text still counts as signed in here.
    const bool signedIn = ext1I != row.end() && ext1I->second.has_value();
    return allSet(row, { "startTime", "endTime", "jianGeTime" }) && !className.empty() && signedIn;
}

// The members that page visits and click events share.
static void addDeviceAndExtraMembers(foundation::Json& record, const store::Row& row)
{
    for (const char* column : { "DEVICE_ID", "EXT1_I", "EXT2_I", "EXT3_I", "EXT1_S", "EXT2_S", "EXT3_S" })
        record[column] = store::textOf(row, column);
    // The fixed "2" is sent, not the row's own DEVICETYPE column.
    record["DEVICE_TYPE"] = kDeviceType;
}

foundation::Json pageVisitRecord(const store::Row& row, const std::string& className)
{
    foundation::Json record = {
        { "START_TIME", store::textOf(row, "startTime") },
        { "END_TIME", store::textOf(row, "endTime") },
        { "REMAIN_TIME", store::textOf(row, "jianGeTime") },
        { "NAME", className },
    };
    addDeviceAndExtraMembers(record, row);
    return record;
}

bool isClickEventReportable(const store::Row& row)
{
    // Nothing here checks sign-in or the class name, so a click recorded while signed out is still
    // reportable.
    return allSet(row, { "startTime", "RESOURCE_ID", "EVENTTYPE", "RESULT" });
}

foundation::Json clickEventRecord(const store::Row& row)
{
    foundation::Json record = {
        { "START_TIME", store::textOf(row, "startTime") },
        { "RESOURCE_ID", store::textOf(row, "RESOURCE_ID") },
        { "EVENT_TYPE", store::textOf(row, "EVENTTYPE") },
        { "RESULT", store::textOf(row, "RESULT") },
    };
    addDeviceAndExtraMembers(record, row);
    return record;
}

bool isDeviceRecordReportable(const store::Row& row)
{
    return allSet(row, { "DEVICE_ID_APP", "DEVICE_ID", "APP_VER", "APP_VER_S" });
}

foundation::Json deviceRecordRecord(const store::Row& row)
{
    // SYS_TYPE, SYS_VER, DEVICE_TYPE and INSTALL_TIME are copied even when empty. The last four
    // members are "" whatever the row holds.
    return {
        { "ID", store::textOf(row, "DEVICE_ID_APP") },
        { "DEVICE_ID", store::textOf(row, "DEVICE_ID") },
        { "APP_VER", store::textOf(row, "APP_VER") },
        { "APP_VER_S", store::textOf(row, "APP_VER_S") },
        { "SYS_TYPE", store::textOf(row, "SYS_TYPE") },
        { "SYS_VER", store::textOf(row, "SYS_VER") },
        { "DEVICE_TYPE", store::textOf(row, "DEVICE_TYPE") },
        { "INSTALL_TIME", store::textOf(row, "INSTALL_TIME") },
        { "UNINSTALL_TIME", "" },
        { "PHONE1", "" },
        { "PHONE2", "" },
        { "MODE", "" },
    };
}
