#pragma once
// Who and what a statistics row names, read from the user defaults at the
// moment of recording.

#include <optional>
#include <string>

// The student profile's "id"; nullopt while no student is signed in.
std::optional<std::string> statisticsStudentId();
// The "DEVICE_ID" stored by the first-run set-up ("" when missing).
std::string statisticsDeviceId();
