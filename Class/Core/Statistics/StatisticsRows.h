#pragma once
// What one page visit and one click event write into DATA.SQLITE. The columns
// the app always leaves empty are not listed: the database fills them with "".

#include <optional>
#include <string>

struct StatisticsPageVisit {
    std::string deviceIdApp;          // the device id (not the device record's combined text)
    std::string startTime;            // the screen's load time
    std::string className;
    std::optional<std::string> ext1I; // the student's id; NULL when signed out
    std::string deviceId;
};

struct StatisticsClickEvent {
    std::string startTime;            // the time of recording
    std::string resourceId;
    std::string eventType;
    std::string result;
    std::string classNameId;          // class name followed by the event code
    std::optional<std::string> ext1I; // the student's id; NULL when signed out
    std::string ext1S;
    std::string deviceId;
};
