// The dial record's password on the desktop keyring (a Secret Service of the
// test's own): a data folder without a record leaves the one entry of earlier
// versions, which has no folder, to the folder whose record names it.

#include "WiFiDialerLibrary/OpenInterface.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Tests/Support/PlatformTest.h"
#include "Tests/Support/SecretServiceSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

[[maybe_unused]] const auto* const g_keyring
    = ::testing::AddGlobalTestEnvironment(new testsupport::KeyringSessionEnvironment);

using dialer::RadiusDialConf;

class KeyringDialRecordTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        testsupport::clearKeyring();
    }
};

TEST_F(KeyringDialRecordTest, AFolderWithoutARecordTakesOverNoEarlierVersionsDialPassword)
{
    ASSERT_TRUE(testsupport::storeWithoutFolder(RadiusDialConf::kCredentialService,
                                                RadiusDialConf::kLegacyCredentialAccount, "other-folders-pw"));
    ASSERT_FALSE(std::filesystem::exists(dataDir() / RadiusDialConf::kFileName));

    OpenInterface dialer;
    EXPECT_EQ(dialer.disconnect(), std::optional<std::string>(OpenInterface::kErrorText));
    EXPECT_EQ(RadiusDialConf::storedPassword(RadiusDialConf::read()), std::nullopt);

    EXPECT_EQ(testsupport::keyringEntries(),
              (std::vector<testsupport::KeyringEntry> { { RadiusDialConf::kCredentialService,
                                                          RadiusDialConf::kLegacyCredentialAccount, std::nullopt,
                                                          "other-folders-pw" } }));
}

} // namespace
