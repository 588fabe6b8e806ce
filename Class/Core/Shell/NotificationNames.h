#pragma once
// The names of the app's own notifications. Call sites use these constants,
// never the texts, so a name can't be misspelt in one place.

// A student signed in, or the profile of the signed-in student was fetched again.
inline constexpr const char* kLoginSuccess = "loginSuccess";
// The profile form saved the student's school or other details.
inline constexpr const char* kMyNotificationCenter = "MyNotificationCenter";
// The school search pop-up chose a school; the school object is the userInfo.
inline constexpr const char* kSelectedSchoolNotice = "selectedSchoolNotice";
// The side menu is about to open the login pop-up to change the phone number.
inline constexpr const char* kChangePhone = "changePhone";
// Asks the personal centre to fetch the profile again (nothing in the app posts it).
inline constexpr const char* kSchoolInfo = "schoolInfo";
// The post composer saved a post; the club page reloads its posts.
inline constexpr const char* kPostTieZi = "PostTieZi";
