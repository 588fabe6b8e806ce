#pragma once
// What the two WiFi-time servers answer, read from their replies: the
// pop-up's minutes and the login screen's query message.

#include <string>

struct ApiReply;

// The pop-up's reply: a list whose first element holds "data" with the minutes.
struct WifiTimeMinutes {
    bool shown { false }; // the first element is an object: its minutes are shown
    std::string CumulationTotall;
    std::string CumulationAlready;
    std::string CumulationLeft;

    static WifiTimeMinutes fromReply(const ApiReply& reply);
};

// The query's reply: an object whose "data" has "code" 1 and the message "msg".
struct WifiTimeQueryAnswer {
    bool found { false };
    std::string msg;

    static WifiTimeQueryAnswer fromReply(const ApiReply& reply);
};
