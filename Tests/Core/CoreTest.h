#pragma once
// Fixtures of the core tests: a fixed clock in a fixed time zone, and fixed keys.

#include "Tests/Support/PlatformTest.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/ServerTest.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/TimeZone.h"

#include <optional>

namespace coretest {

// 2015-07-07 15:30:00 in Asia/Shanghai (07:30:00 UTC).
constexpr double kNow = 1436254200.0;
constexpr const char* kNowMillis = "1436254200000";
constexpr const char* kSigningKey = "0123456789abcdef";
constexpr const char* kPartnerKey = "fedcba9876543210";

// Pins what the date and signing helpers read and restores the time zone after.
template <typename Base>
class Pinned : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_zone = foundation::TimeZone::defaultZone();
        ASSERT_TRUE(foundation::TimeZone::setDefault("Asia/Shanghai"));
        this->clock().set(kNow);
        foundation::Settings::set("SIGNING_KEY", kSigningKey);
        foundation::Settings::set("PARTNER_KEY", kPartnerKey);
    }
    void TearDown() override
    {
        if (m_zone)
            foundation::TimeZone::setDefault(*m_zone);
        Base::TearDown();
    }

private:
    std::optional<foundation::TimeZone> m_zone;
};

using CoreTest = Pinned<testsupport::PlatformTest>;
using CoreServerTest = Pinned<testsupport::ServerTest>;
using CoreScreenTest = Pinned<testsupport::ScreenTest>;

} // namespace coretest
