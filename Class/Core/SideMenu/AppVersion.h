#pragma once
// The newest version of the app, as the version check (element 0 of its
// list) gives it.

#include "Platform/Foundation/Value.h"

#include <string>

class AppVersion {
public:
    long long number { 0 };     // "newest_version" as a number, compared with the build number
    std::string newest_version; // "newest_version" as the server wrote it
    std::string url;            // where the newer version is downloaded

    static AppVersion fromReplyElement(const foundation::Json& element)
    {
        return { foundation::int64Of(element, "newest_version"), foundation::textOf(element, "newest_version"),
                 foundation::textOf(element, "url") };
    }
};
