#pragma once
// The usage beacon: Gather/gatherData naming a screen by its type number,
// signed over the student id. Sent only while a student is signed in.

#include "Class/Core/Requests/ApiRequest.h"

#include <memory>
#include <string>

class UsageBeacon {
public:
    // Sends the beacon with the student id under fieldName. Returns nullptr and
    // sends nothing while the profile holds no "id". A completion without a
    // reply object shows the server-timeout alert; failures show nothing. The
    // optional completion gets every reply (a screen may log it).
    static std::shared_ptr<net::HttpTask> send(int type, const std::string& fieldName = "student_id",
                                               ApiCompletion completion = {});
    // The action as it goes out, for a given student id.
    static ApiAction action(int type, const std::string& studentId, const std::string& fieldName = "student_id");
};
