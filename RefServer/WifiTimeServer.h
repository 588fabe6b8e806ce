#pragma once
// The WiFi-time query server's two requests, as the reference server answers
// them: the minutes of one phone number (a GET whose JSON reply is declared
// "text/html") and the pop-up's three counts (a form POST answered with a
// JSON list). Neither request is signed, so the fields are checked instead:
// without "phone", or with a "date" of the wrong form, the answer is 400.

#include "RefServer/RecordedRequest.h"

#include <string>

namespace refserver {

class DemoData;

constexpr const char* kWifiTimeQueryPath = "rate_query/FlowQueryServlet";
constexpr const char* kWifiTimePopupPath = "rate_query/Interview";

struct WifiTimeAnswer {
    int status { 200 };
    std::string contentType;
    std::string body;
};

// nullopt-like 404 for other paths.
WifiTimeAnswer answerWifiTimeQuery(const RecordedRequest& request, DemoData& data);
WifiTimeAnswer answerWifiTimePopup(const RecordedRequest& request, DemoData& data);

} // namespace refserver
