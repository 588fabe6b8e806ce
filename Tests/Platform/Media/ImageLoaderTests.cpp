/*
 * Drives the shared image loader against a loopback server that counts requests. A load of a new
 * address shows the placeholder, then the fetched picture, and writes it to a disk cache and the
 * memory cache. Later loads of the same address are served from memory at once, or decoded from
 * disk off the main loop and reduced to the view's pixels. In neither case is a new request made.
 * Failed fetches, oversized headers and texts that are no address keep the placeholder, and the
 * newest load into a view always wins.
 */
#include "Platform/Foundation/Paths.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/Media/ScreenScale.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Tests/Support/GlobalQueueGate.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/PlatformTest.h"

#include <httplib.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// A picture server on loopback that counts what it is asked for.
class PictureServer {
public:
    // Each route counts its requests in hits. The routes serve the same 3x2 green PNG, a copy
    // whose header is enlarged, plain text, or a 404.
    PictureServer()
    {
        media::Pixels pixels { 3, 2, std::vector<uint32_t>(6, 0xFF00FF00u) };
        m_png = *media::encodePng(pixels);
        m_http.http().Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(m_png, "image/png");
        });
        m_http.http().Get("/other.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(m_png, "image/png");
        });
        // A picture whose header declares 20000 x 20000 (1.6 GB of pixels).
        m_huge = m_png;
        // A PNG's IHDR width and height are 4-byte big-endian words at offsets 16 and 20, after
        // the 8-byte signature and the chunk's length and type. Both become 20000 while the pixel
        // data stays that of 3x2.
        for (size_t at : { 16u, 20u })
            m_huge.replace(at, 4, std::string("\x00\x00\x4e\x20", 4));
        m_http.http().Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(m_huge, "image/png");
        });
        m_http.http().Get("/text", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("not a picture", "text/plain");
        });
        m_http.http().Get("/gone.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
        });
        m_http.http().set_keep_alive_max_count(1); // close after each reply, so stop() does not wait on idle links
        EXPECT_TRUE(m_http.start()) << "the picture server does not accept";
    }
    std::string url(const std::string& path) const { return m_http.url(path); }
    // Atomic because httplib runs handlers on its own threads while the test reads the count on
    // the main thread.
    std::atomic<int> hits { 0 };

private:
    std::string m_png;
    std::string m_huge;
    testsupport::LoopbackHttpServer m_http; // last: stopped before what its handlers use goes
};

class ImageLoaderTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The loader is one shared instance, so without this its memory cache would carry pictures
        // from earlier tests.
        loader().clearMemoryCache();
        placeholder = media::Image::filled({ 2, 2 }, 0xFFFF0000u);
        view = std::make_shared<ui::ImageView>(ui::Rect { 0, 0, 10, 10 });
    }
    media::ImageLoader& loader() { return media::ImageLoader::shared(); }
    // A width of 3 pixels tells the server's 3x2 picture apart from the 2x2 placeholder and the
    // 1x1 pictures other tests show.
    bool showsServerPicture() const { return view->image() && view->image() != placeholder && view->image()->pixelWidth() == 3; }

    PictureServer server;
    media::ImagePtr placeholder;
    std::shared_ptr<ui::ImageView> view;
};

TEST_F(ImageLoaderTest, PlaceholderFirstThenThePictureThenTheCaches)
{
    loader().load(server.url("/pic.png"), placeholder, view);
    // A fetch shows the placeholder at once; a disk hit, below, does not.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsServerPicture(); }));
    EXPECT_EQ(server.hits, 1);
    EXPECT_TRUE(std::filesystem::exists(media::ImageLoader::diskCachePath(server.url("/pic.png"))));

    // Memory cache: a second view shows it at once, without a request.
    auto second = std::make_shared<ui::ImageView>();
    loader().load(server.url("/pic.png"), placeholder, second);
    // Same object, set synchronously, from the memory cache.
    EXPECT_EQ(second->image(), view->image());

    // Disk cache: after the memory cache is emptied, still no request; the
    // copy is decoded off the main loop, and a quick one shows without the
    // placeholder ever showing (no clock time passes here).
    loader().clearMemoryCache();
    auto third = std::make_shared<ui::ImageView>();
    third->setImage(placeholder); // what a reused cell showed before
    loader().load(server.url("/pic.png"), placeholder, third);
    // While the disk copy decodes, the view is cleared rather than left showing the reused cell's
    // picture.
    EXPECT_EQ(third->image(), nullptr);
    ASSERT_TRUE(testsupport::runUntil([&] { return third->image() && third->image()->pixelWidth() == 3; }));
    testsupport::settle();
    // Still one request: the disk copy was used, and it went back into the memory cache.
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(loader().memoryCache().count(), 1u);
}

TEST_F(ImageLoaderTest, APictureIsKeptAtThePixelsItsViewShows)
{
    // A large club icon in the disk cache, shown in a 5-point view.
    const std::string url = server.url("/large-icon.png");
    // This route is not served, so any fetch would fail; the check at the end, hits of 0, shows
    // the disk copy was used.
    media::Pixels pixels { 630, 630, std::vector<uint32_t>(630 * 630, 0xFF00FF00u) };
    std::filesystem::create_directories(media::ImageLoader::diskCacheDirectory());
    std::ofstream(media::ImageLoader::diskCachePath(url), std::ios::binary) << *media::encodePng(pixels);
    // Pixels a 5-point view needs: at scale 2, ceil(10) = 10.
    const int shown = static_cast<int>(std::ceil(5 * media::screenScale()));

    auto small = std::make_shared<ui::ImageView>(ui::Rect { 0, 0, 5, 5 });
    loader().load(url, placeholder, small);
    ASSERT_TRUE(testsupport::runUntil([&] { return small->image() != nullptr; }));
    EXPECT_EQ(small->image()->pixelWidth(), shown);
    EXPECT_EQ(small->image()->size().width, 630) << "laid out as the whole picture";
    // The memory cache charges only the reduced pixels, shown*shown*4 bytes, not 630*630*4.
    EXPECT_EQ(loader().memoryCache().bytes(), size_t(shown) * shown * 4);

    // A second small view takes it from memory; a larger one decodes again.
    auto again = std::make_shared<ui::ImageView>(ui::Rect { 0, 0, 5, 5 });
    loader().load(url, placeholder, again);
    EXPECT_EQ(again->image(), small->image());
    auto large = std::make_shared<ui::ImageView>(ui::Rect { 0, 0, 100, 100 });
    // The cached copy covers only 5-point boxes, so a 100-point view decodes the disk copy again.
    // The expected width is capped at 630 because a picture is never enlarged.
    loader().load(url, placeholder, large);
    EXPECT_EQ(large->image(), nullptr) << "decoded again, off the main loop";
    ASSERT_TRUE(testsupport::runUntil([&] { return large->image() != nullptr; }));
    EXPECT_EQ(large->image()->pixelWidth(), std::min(630, static_cast<int>(std::ceil(100 * media::screenScale()))));
    EXPECT_EQ(server.hits, 0);
}

TEST_F(ImageLoaderTest, ADamagedDiskCopyIsFetchedAgain)
{
    std::filesystem::create_directories(media::ImageLoader::diskCacheDirectory());
    std::ofstream(media::ImageLoader::diskCachePath(server.url("/pic.png")), std::ios::binary) << "not a picture";

    loader().load(server.url("/pic.png"), placeholder, view);
    // Past the placeholder delay the placeholder may show while the bad copy fails and the fetch
    // runs. Either state may be seen first.
    advance(media::ImageLoader::kPlaceholderDelay);
    ASSERT_TRUE(testsupport::runUntil([&] { return view->image() == placeholder || showsServerPicture(); }));
    ASSERT_TRUE(testsupport::runUntil([&] { return showsServerPicture(); }));
    // One request: the damaged copy led to a fetch, and that fetch's picture is shown.
    EXPECT_EQ(server.hits, 1);
}

TEST_F(ImageLoaderTest, ADiskLoadOvertakenByANewerLoadLeavesTheViewAlone)
{
    loader().load(server.url("/pic.png"), placeholder, view);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsServerPicture(); }));
    loader().clearMemoryCache();

    auto other = media::Image::filled({ 1, 1 }, 0xFF0000FFu);
    // The disk load starts and is then overtaken by a load of "" into the same view. Its decode
    // still fills the memory cache, but it must not set the view.
    loader().load(server.url("/pic.png"), placeholder, view);
    loader().load("", other, view);
    ASSERT_TRUE(testsupport::runUntil([&] { return loader().memoryCache().count() == 1; }));
    testsupport::settle();
    EXPECT_EQ(view->image(), other);
}

TEST_F(ImageLoaderTest, AFailedLoadKeepsThePlaceholder)
{
    // A 404, a text reply and a header declaring 20000x20000 must each cost one request, keep the
    // placeholder and write nothing to disk.
    for (const std::string path : { "/gone.png", "/text", "/huge.png" }) {
        const int before = server.hits;
        loader().load(server.url(path), placeholder, view);
        // Seeing the hit only shows the request arrived; settle then lets the reply be handled.
        ASSERT_TRUE(testsupport::runUntil([&] { return server.hits == before + 1; })) << path;
        testsupport::settle();
        EXPECT_EQ(view->image(), placeholder) << path;
        EXPECT_FALSE(std::filesystem::exists(media::ImageLoader::diskCachePath(server.url(path))));
    }
    // Nothing listens on a port just freed.
    loader().load("http://127.0.0.1:1/x.png", placeholder, view);
    testsupport::settle();
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(ImageLoaderTest, ANewerLoadIntoTheSameViewWins)
{
    auto other = media::Image::filled({ 1, 1 }, 0xFF0000FFu);
    loader().load(server.url("/pic.png"), placeholder, view);
    // The empty address shows its placeholder, other, at once, and the fetch started just before
    // must not replace it.
    loader().load("", other, view);
    testsupport::settle();
    EXPECT_EQ(view->image(), other);
}

TEST_F(ImageLoaderTest, ATextThatIsNoAddressShowsThePlaceholder)
{
    const auto before = media::Image::filled({ 1, 1 }, 0xFF123456u);
    const struct {
        const char* what;
        const char* address;
    } cases[] = {
        { "nothing (a reply's missing or wrong-typed picture)", "" },
        { "a text that is no address", "abc" },
        { "a local file is not fetched", "file:///etc/passwd" },
    };
    for (const auto& c : cases) {
        view->setImage(before);
        loader().load(c.address, placeholder, view);
        testsupport::settle();
        EXPECT_EQ(view->image(), placeholder) << c.what;
    }
    EXPECT_EQ(server.hits, 0);

    // After the refused addresses, a real one still loads into the same view.
    loader().load(server.url("/other.png"), placeholder, view);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsServerPicture(); }));
}

TEST_F(ImageLoaderTest, TheNameOfABundlePictureShowsThatPicture)
{
    testsupport::TempDir resources;
    const std::string variable = foundation::Paths::environmentPrefix() + "RESOURCES";
    // The loader finds bundled pictures in the directory named by this prefixed variable. It is
    // unset at the end so later tests do not see it.
    setenv(variable.c_str(), resources.path().c_str(), 1);
    media::Pixels pixels { 5, 4, std::vector<uint32_t>(20, 0xFF0000FFu) };
    std::ofstream(resources.path() / "loader-bundled.jpg@2x.png", std::ios::binary) << *media::encodePng(pixels);

    loader().load("loader-bundled.jpg", placeholder, view);
    // Checked with no run of the loop: a bundled name is shown synchronously.
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->name(), "loader-bundled.jpg");
    EXPECT_EQ(view->image()->pixelWidth(), 5);
    // A name that is not bundled shows the placeholder at once and makes no request.
    loader().load("loader-not-bundled.jpg", placeholder, view);
    EXPECT_EQ(view->image(), placeholder);
    testsupport::settle();
    EXPECT_EQ(server.hits, 0);
    unsetenv(variable.c_str());
}

TEST_F(ImageLoaderTest, AViewThatIsGoneIsLeftAlone)
{
    loader().load(server.url("/pic.png"), placeholder, view);
    std::weak_ptr<ui::ImageView> weak = view;
    // The test drops the only strong reference while the fetch is in flight. If the loader held
    // the view strongly, weak would not expire.
    view.reset();
    ASSERT_TRUE(testsupport::runUntil([&] { return server.hits == 1; }));
    testsupport::settle();
    EXPECT_TRUE(weak.expired());
}

} // namespace

namespace {

TEST_F(ImageLoaderTest, ASlowDiskHitShowsNothingThenThePlaceholderThenThePicture)
{
    loader().load(server.url("/pic.png"), placeholder, view);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsServerPicture(); }));
    loader().clearMemoryCache();

    auto cell = std::make_shared<ui::ImageView>(ui::Rect { 0, 0, 10, 10 });
    cell->setImage(media::Image::filled({ 1, 1 }, 0xFF0000FFu)); // a reused cell's earlier row
    // While the gate is held, the disk decode cannot end.
    testsupport::GlobalQueueGate gate; // the decode waits behind it
    loader().load(server.url("/pic.png"), placeholder, cell);
    EXPECT_EQ(cell->image(), nullptr) << "not the earlier row's picture";
    // Before the delay is over nothing shows; at the full delay the placeholder does; once the
    // decode runs, the picture does.
    advance(media::ImageLoader::kPlaceholderDelay / 2);
    EXPECT_EQ(cell->image(), nullptr) << "a quick hit would still show without a placeholder";
    advance(media::ImageLoader::kPlaceholderDelay / 2);
    EXPECT_EQ(cell->image(), placeholder);
    gate.open();
    ASSERT_TRUE(testsupport::runUntil([&] { return cell->image() && cell->image()->pixelWidth() == 3; }));
    // One request in all: the picture in the cell came from disk.
    EXPECT_EQ(server.hits, 1);
}

TEST_F(ImageLoaderTest, ADiskHitOvertakenByANewerLoadNeverShowsItsPlaceholder)
{
    loader().load(server.url("/pic.png"), placeholder, view);
    ASSERT_TRUE(testsupport::runUntil([&] { return showsServerPicture(); }));
    loader().clearMemoryCache();

    auto other = media::Image::filled({ 1, 1 }, 0xFF0000FFu);
    testsupport::GlobalQueueGate gate;
    loader().load(server.url("/pic.png"), placeholder, view);
    loader().load("", other, view);
    // A full placeholder delay passes while the disk load is held, and the newer load's picture
    // must not be replaced by the overtaken load's placeholder.
    advance(media::ImageLoader::kPlaceholderDelay);
    EXPECT_EQ(view->image(), other);
}

} // namespace
