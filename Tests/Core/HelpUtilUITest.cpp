/*
 * Checks HelpUtil's label measuring, one-point colour images and downloadImage, first offline and
 * then against the reference server's uploads. downloadImage leaves the view alone for no address,
 * shows the placeholder for an unusable one, and for a real address shows the placeholder until
 * the picture arrives through ImageLoader's memory and disk caches. The server tests store a 3×2
 * picture so that a width of 3 tells it apart from the 2×2 placeholder, and clear the shared
 * memory cache first so one test's loads cannot answer another's.
 */
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Value.h"
#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/TextLayout.h"
#include "RefServer/PictureStore.h"
#include "Tests/Support/PlatformTest.h"
#include "Tests/Support/ServerTest.h"

#include <filesystem>

#include <memory>
#include <string>

namespace {

using foundation::Json;

using HelpUtilUITest = testsupport::PlatformTest;

TEST_F(HelpUtilUITest, LabelSizeOfNoTextIsZero)
{
    // Both no string and an empty one measure zero, before any font work.
    EXPECT_EQ(HelpUtil::getLabelSize(std::nullopt, ui::Font::systemFont(14), { 200, 1000 }), (ui::Size { 0, 0 }));
    EXPECT_EQ(HelpUtil::getLabelSize(std::string(), ui::Font::systemFont(14), { 200, 1000 }), (ui::Size { 0, 0 }));
}

TEST_F(HelpUtilUITest, LabelSizeWrapsWithinTheMaximum)
{
    const ui::Font font = ui::Font::systemFont(14);
    const std::string text = "校园生活从这里开始，通知、活动、社团和课程表都在一个地方。";
    const double line = ui::lineHeight(font);

    const ui::Size oneLine = HelpUtil::getLabelSize(std::string("校园"), font, { 200, 1000 });
    EXPECT_GT(oneLine.width, 0);
    EXPECT_LE(oneLine.width, 200);
    // One short line is about one line height, within a point.
    EXPECT_NEAR(oneLine.height, line, 1);

    const ui::Size wrapped = HelpUtil::getLabelSize(text, font, { 100, 1000 });
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, 2 * line);

    // The last line that fits is the last one shown.
    const ui::Size cut = HelpUtil::getLabelSize(text, font, { 100, 2.5 * line });
    EXPECT_LE(cut.width, 100);
    EXPECT_LE(cut.height, 2.5 * line);
    EXPECT_GT(cut.height, line);
}

TEST_F(HelpUtilUITest, ImageFromColorIsOnePointOfTheColour)
{
    const struct {
        ui::Color color;
        // Premultiplied: for rgba(1, 0, 0, 0.5), alpha 0.5 gives 0x80 and red 1 × 0.5 also gives
        // 0x80.
        uint32_t pixel; // premultiplied ARGB
    } cases[] = {
        { ui::Color::rgb255(30, 136, 186), 0xFF1E88BAu },
        { ui::Color::white(), 0xFFFFFFFFu },
        { ui::Color::clear(), 0x00000000u },
        { ui::Color::rgba(1, 0, 0, 0.5), 0x80800000u },
    };
    for (const auto& c : cases) {
        const auto image = HelpUtil::imageFromColor(c.color);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (ui::Size { 1, 1 }));
        ASSERT_EQ(image->pixels().size(), 1u);
        EXPECT_EQ(image->pixels()[0], c.pixel) << std::hex << c.pixel;
    }
}

class DownloadImageTest : public HelpUtilUITest {
protected:
    std::shared_ptr<ui::ImageView> view = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    media::ImagePtr shown = media::Image::filled({ 2, 2 }, 0xFF00FF00u);
    media::ImagePtr placeholder = media::Image::named("placeholder.png");

    void SetUp() override
    {
        HelpUtilUITest::SetUp();
        // The view starts with a known picture, so a call that changes nothing still shows it.
        view->setImage(shown);
    }
};

TEST_F(DownloadImageTest, NullLeavesThePictureAsItIs)
{
    HelpUtil::downloadImage(std::nullopt, placeholder, view);
    EXPECT_EQ(view->image(), shown);
    // A JSON null yields no address, which leaves the view unchanged, like nullopt.
    HelpUtil::downloadImage(foundation::pictureAddressOf(Json { { "pic", nullptr } }, "pic"), placeholder, view);
    EXPECT_EQ(view->image(), shown);
}

TEST_F(DownloadImageTest, AMissingValueOrNoAddressShowsThePlaceholder)
{
    // An empty string, a number, text without a scheme and an array under a key, or a missing key,
    // each give the placeholder.
    const Json reply = { { "pic", "" }, { "logo", 42 }, { "head", "not an address" }, { "list", Json::array() } };
    for (const char* key : { "absent", "pic", "logo", "head", "list" }) {
        view->setImage(shown);
        HelpUtil::downloadImage(foundation::pictureAddressOf(reply, key), placeholder, view);
        EXPECT_EQ(view->image(), placeholder) << key;
    }
    view->setImage(shown);
    HelpUtil::downloadImage(foundation::pictureAddressOf(Json::array({ "http://127.0.0.1/a.png" }), "pic"), placeholder,
                            view);
    EXPECT_EQ(view->image(), placeholder) << "a reply that is no object";
    view->setImage(shown);
    // Only addresses the loader accepts start a load; an ftp address counts as no address.
    HelpUtil::downloadImage(std::string("ftp://127.0.0.1/a.png"), placeholder, view);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(DownloadImageTest, NoViewIsNoWork)
{
    HelpUtil::downloadImage(std::string("http://127.0.0.1:1/a.png"), placeholder, nullptr);
    // With no view the call starts no I/O, even for a reachable-looking address.
    EXPECT_EQ(loop().outstandingIo(), 0);
}

// Reply pictures as the screens load them, from the reference server's uploads.
class DownloadFromServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        media::ImageLoader::shared().clearMemoryCache();
        // A 3×2 solid picture, distinct from the 2×2 placeholder.
        const media::Pixels pixels { 3, 2, std::vector<uint32_t>(6, 0xFF0000FFu) };
        const std::string name = server().pictures().store(*media::encodePng(pixels), 0).value();
        address = server().apiBaseUrl() + "/" + refserver::kUploadsFolder + name;
    }
    // Counts server requests for this one upload, so cache hits show up as no new request.
    size_t picturesAsked() { return server().requestsTo(std::string(refserver::kUploadsFolder) + stored()).size(); }
    // The stored name is everything after the last slash of the address.
    std::string stored() const { return address.substr(address.rfind('/') + 1); }
    bool showsThePicture() const { return view->image() && view->image()->pixelWidth() == 3; }

    std::string address;
    std::shared_ptr<ui::ImageView> view = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    media::ImagePtr placeholder = media::Image::filled({ 2, 2 }, 0xFFFF0000u);
};

TEST_F(DownloadFromServerTest, ThePlaceholderShowsUntilThePictureArrivesThenTheCachesAnswer)
{
    HelpUtil::downloadImage(foundation::pictureAddressOf(Json { { "pic", address } }, "pic"), placeholder, view);
    // The placeholder shows at once, before the load completes.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsThePicture(); }));
    EXPECT_EQ(picturesAsked(), 1u);
    // A finished load also writes the picture to the disk cache under its address.
    EXPECT_TRUE(std::filesystem::exists(media::ImageLoader::diskCachePath(address)));

    auto second = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    HelpUtil::downloadImage(address, placeholder, second);
    // One turn of the loop is enough for a memory hit.
    loop().advance(0);
    ASSERT_TRUE(second->image());
    EXPECT_EQ(second->image()->pixelWidth(), 3) << "from the memory cache, at once";

    media::ImageLoader::shared().clearMemoryCache();
    auto third = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    HelpUtil::downloadImage(address, placeholder, third);
    ASSERT_TRUE(testsupport::runUntil([&] { return third->image() && third->image()->pixelWidth() == 3; }));
    // With memory cleared the picture comes from disk, so the server still saw only the first
    // request.
    EXPECT_EQ(picturesAsked(), 1u) << "the disk cache answered";
}

TEST_F(DownloadFromServerTest, ClearForgetsThePicturesInMemoryAndStopsRunningLoads)
{
    HelpUtil::downloadImage(address, placeholder, view);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsThePicture(); }));
    // Removing the disk copy forces the next load to go to the server.
    std::filesystem::remove(media::ImageLoader::diskCachePath(address));

    auto stopped = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    HelpUtil::clear();
    HelpUtil::downloadImage(address, placeholder, stopped);
    // A hit in memory shows at once; a turn of the loop here could already
    // finish the new load from the server on a fast machine.
    EXPECT_EQ(stopped->image(), placeholder) << "the memory no longer holds the picture";
    // The second clear stops the server load just started, and the loop is drained before looking.
    HelpUtil::clear();
    ASSERT_TRUE(testsupport::runUntil([&] { return loop().outstandingIo() == 0; }));
    loop().advance(0);
    EXPECT_EQ(stopped->image(), placeholder) << "the stopped load shows nothing";

    auto later = ui::make<ui::ImageView>(ui::Rect { 0, 0, 40, 40 });
    HelpUtil::downloadImage(address, placeholder, later);
    // After clear, a new load still works and reaches the server.
    ASSERT_TRUE(testsupport::runUntil([&] { return later->image() && later->image()->pixelWidth() == 3; }));
}

TEST_F(DownloadFromServerTest, AFailedLoadKeepsThePlaceholder)
{
    const std::string missing = server().apiBaseUrl() + "/" + refserver::kUploadsFolder + "nothing.png";
    HelpUtil::downloadImage(missing, placeholder, view);
    // Waits for the server to have seen the request and for all I/O to finish, so the failure has
    // been handled before the check.
    ASSERT_TRUE(testsupport::runUntil([&] { return !server().requestsTo(std::string(refserver::kUploadsFolder) + "nothing.png").empty()
                                             && loop().outstandingIo() == 0; }));
    loop().advance(0);
    EXPECT_EQ(view->image(), placeholder);
}

} // namespace
