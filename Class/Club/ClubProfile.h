#pragma once
// The profile values the club requests send. The club screens are reached
// only by a signed-in student, so a missing value is sent as empty text
// rather than refused.

#include "Platform/Foundation/UserDefaults.h"

#include <string>

namespace ClubProfile {

inline std::string text(const std::string& key)
{
    return foundation::UserDefaults::standard().stringForKey(key);
}

inline std::string studentId() { return text("id"); }
inline std::string studentName() { return text("name"); }
inline std::string schoolId() { return text("school_id"); }

} // namespace ClubProfile
