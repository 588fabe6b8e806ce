#pragma once
// The school's own rows the home screen reads: its logo (School/getSchoolLogo)
// and the newest version of the app (School/getUpdateInfo). Each reply is a
// list whose first element counts.

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

struct SchoolLogo {
    // The picture: unset when null (nothing is loaded), "" when missing (the placeholder shows).
    std::optional<std::string> logo { std::string() };

    static SchoolLogo fromReplyElement(const foundation::Json& element);
};

struct UpdateInfo {
    // Unset when the element has no "newest_version" or a null one.
    std::optional<long long> newest_version;
    std::string url; // the download address
    std::string msg;

    static UpdateInfo fromReplyElement(const foundation::Json& element);
};
