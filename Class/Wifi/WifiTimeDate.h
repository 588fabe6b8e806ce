#pragma once
// The date texts the WiFi-time query server reads: the local calendar date
// and time of the run loop's clock, in the default time zone.

#include <string>

// Year, then month, day, hour, minute and second as two digits each: "20150707090305".
std::string wifiTimeQueryDate(double time);
// The pop-up's form: each part as many digits as it has: "201577935".
std::string wifiTimePopupDate(double time);
// The same for the run loop clock's now.
std::string wifiTimeQueryDateNow();
std::string wifiTimePopupDateNow();
