#pragma once
// The accounts part of the demo data: students, the SMS codes the server
// "sent", a few more schools with their popularity, and the partner's share
// count. The tables are created (and the demo rows put in) on first use, so
// they join a data file that was seeded before them.
//
// The demo student: mobile 13800138000, id 1024, school 1.
// SMS codes: each code "sent" is the setting DEMO_SMS_CODE (default
// "123456"), or six random digits when the setting is empty. The code is
// kept in the table sms_code (tests read it there) and printed on the
// server's console; the app never logs it.

#include "RefServer/DemoData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace refserver::accounts {

constexpr const char* kDemoMobile = "13800138000";
constexpr const char* kDemoStudentId = "1024";
constexpr const char* kDemoCodeSetting = "DEMO_SMS_CODE";

// Creates the tables and demo rows when they are missing.
void ensureTables(DemoData& data);

// The code last sent to mobile, if any.
std::optional<std::string> sentCode(DemoData& data, const std::string& mobile);
// Chooses, records and prints a code for mobile; returns it.
std::string sendCode(DemoData& data, const std::string& mobile);

// The student's id for a mobile number, if registered.
std::optional<std::string> studentIdForMobile(DemoData& data, const std::string& mobile);
// The 27-field student record, with the school's name and page addresses.
std::optional<nlohmann::json> studentRecord(DemoData& data, const std::string& studentId, const std::string& apiRoot);

// Schools as the app lists them: [{"id", "name"}].
nlohmann::json schoolList(DemoData& data, const std::string& whereSql, const std::vector<store::Value>& values);

} // namespace refserver::accounts
