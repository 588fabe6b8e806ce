#pragma once

// Signing a student in as the app's own sign-in leaves it: the profile keys in
// the user defaults. Each fixture names only the keys its screens read.

#include "Platform/Foundation/UserDefaults.h"

#include <optional>
#include <string>

namespace testsupport {

struct SignedInStudent {
    std::string id { "1024" };
    std::optional<std::string> schoolId;
    std::optional<std::string> schoolName;
    std::optional<std::string> name;
    std::optional<std::string> mobile;
};

inline void signIn(const SignedInStudent& student = {})
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(student.id, "id");
    if (student.schoolId)
        defaults.setObject(*student.schoolId, "school_id");
    if (student.schoolName)
        defaults.setObject(*student.schoolName, "school_name");
    if (student.name)
        defaults.setObject(*student.name, "name");
    if (student.mobile)
        defaults.setObject(*student.mobile, "mobile");
}

} // namespace testsupport
