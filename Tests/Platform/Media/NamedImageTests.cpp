#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"
#include "Tests/Support/PlatformTest.h"

#include <cstdlib>
#include <fstream>

namespace {

class NamedImage : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_resources = std::make_unique<testsupport::TempDir>();
        setenv(resourcesVariable().c_str(), m_resources->path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv(resourcesVariable().c_str());
        m_resources.reset();
        PlatformTest::TearDown();
    }
    static std::string resourcesVariable() { return foundation::Paths::environmentPrefix() + "RESOURCES"; }
    // A one-colour PNG of w×h pixels.
    void writePicture(const std::string& file, int w, int h, uint32_t argb)
    {
        media::Pixels p { w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb) };
        std::ofstream(m_resources->path() / file, std::ios::binary) << *media::encodePng(p);
    }

private:
    std::unique_ptr<testsupport::TempDir> m_resources;
};

TEST_F(NamedImage, PicksTheFileForTheScreenScale)
{
    writePicture("logo.png", 10, 10, 0xFFFF0000u);
    writePicture("logo@2x.png", 20, 20, 0xFF00FF00u);
    writePicture("only1x.png", 4, 4, 0xFF0000FFu);
    writePicture("only2x@2x.png", 8, 6, 0xFF0000FFu);

    struct Case {
        std::string screen, name;
        uint32_t firstPixel;
        double scale;
        ui::Size size;
    };
    const Case cases[] = {
        { "320x568@2", "logo", 0xFF00FF00u, 2, { 10, 10 } },
        { "320x568@2", "logo.png", 0xFF00FF00u, 2, { 10, 10 } },
        { "320x568@1", "logo", 0xFFFF0000u, 1, { 10, 10 } },
        { "320x568@1", "logo@2x.png", 0xFF00FF00u, 2, { 10, 10 } },
        { "320x568@2", "only1x", 0xFF0000FFu, 1, { 4, 4 } },
        { "320x568@1", "only2x", 0xFF0000FFu, 2, { 4, 3 } },
        { "320x568@2", "only2x@2x.png", 0xFF0000FFu, 2, { 4, 3 } },
    };
    for (const auto& c : cases) {
        foundation::Settings::set("SCREEN", c.screen);
        auto image = media::Image::named(c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_FALSE(image->isMissing()) << c.name;
        ASSERT_FALSE(image->pixels().empty()) << c.name;
        EXPECT_EQ(image->pixels()[0], c.firstPixel) << c.screen << " " << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.screen << " " << c.name;
        EXPECT_EQ(image->size(), c.size) << c.screen << " " << c.name;
        EXPECT_EQ(image->name(), c.name);
    }
}

TEST_F(NamedImage, MissingOrForeignNamesGiveAMissingPictureWithTheName)
{
    for (const std::string name : { "nothing", "nothing.png", "../etc/passwd", "", "a/b" }) {
        auto image = media::Image::named(name);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isMissing()) << name;
        EXPECT_EQ(image->name(), name);
        EXPECT_FALSE(image->pngData());
    }
}

TEST_F(NamedImage, AFileThatIsNoPictureReadsAsMissing)
{
    std::ofstream(std::string(getenv(resourcesVariable().c_str())) + "/broken.png") << "not a png";
    EXPECT_TRUE(media::Image::named("broken")->isMissing());
}

} // namespace
