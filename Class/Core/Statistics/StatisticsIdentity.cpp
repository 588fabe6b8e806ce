/*
 * Reads the student id and device id from the standard user defaults anew on each call.
 */
#include "Class/Core/Statistics/StatisticsIdentity.h"

#include "Platform/Foundation/UserDefaults.h"

std::optional<std::string> statisticsStudentId()
{
    return foundation::UserDefaults::standard().stringForKeyIfPresent("id");
}

std::string statisticsDeviceId()
{
    return foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
}
