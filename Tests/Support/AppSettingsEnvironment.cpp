// Linked into every test program of the app: the app's settings are given
// once before the first test, as the program gives them at start.

#include "Class/Core/Shell/AppSettings.h"

#include <gtest/gtest.h>

namespace {

class AppSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { AppSettings::start(); }
};

[[maybe_unused]] const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new AppSettingsEnvironment);

} // namespace
