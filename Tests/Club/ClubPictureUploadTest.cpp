// The club picture upload: the photo source sheet, the pickers, one upload
// per picture with the addresses in the order the replies come, and how an
// upload reply is read.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/ReplyPanels/ClubPictureUpload.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/PhotoPicker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


class ClubPictureUploadTest : public clubtest::ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        // Three PNG photos of one colour, 9, 10 and 11 pixels wide by 6, are written to the
        // library, so each file's bytes differ and each upload can be matched to its file.
        const auto library = media::PhotoLibrary::folder();
        std::filesystem::create_directories(library);
        for (int i = 1; i <= 3; ++i)
            std::ofstream(library / ("photo" + std::to_string(i) + ".png"), std::ios::binary)
                << *media::Image::filled({ 8.0 + i, 6 }, 0xff336699)->pngData();
        // The upload is built on a host shown in the shell, so its sheet and pickers have a
        // controller to present from.
        host = std::make_shared<ui::ViewController>();
        showShell(host);
        upload = std::make_unique<ClubPictureUpload>(*host);
    }

    void TearDown() override
    {
        // The upload is destroyed before the base teardown, while the host and server it uses
        // still exist.
        upload.reset();
        ClubTest::TearDown();
    }

    // choose opens the source sheet through choicePic, taps the named source, and waits out the
    // transition.
    void choose(const std::string& source)
    {
        upload->choicePic();
        ASSERT_TRUE(ui::ActionSheet::visible());
        ASSERT_TRUE(tap(source));
        advance(ui::ViewController::kTransitionDuration);
    }

    // pick selects the files in the picker by path and expects the picker to be gone after one
    // transition.
    void pick(std::vector<std::filesystem::path> files)
    {
        ASSERT_TRUE(ui::PhotoPicker::shown());
        std::vector<std::string> names;
        for (const auto& file : files)
            names.push_back(file.string());
        ASSERT_TRUE(pickPhotos(names));
        advance(ui::ViewController::kTransitionDuration);
        EXPECT_FALSE(ui::PhotoPicker::shown()) << "the picker is dismissed";
    }

    // photo(i) is the path of the i-th file written in SetUp.
    static std::filesystem::path photo(int i) { return media::PhotoLibrary::folder() / ("photo" + std::to_string(i) + ".png"); }

    // What the window shows, view by view.
    std::string shownTree()
    {
        std::ostringstream out;
        desktop::dumpTree(window(), out);
        return out.str();
    }

    std::shared_ptr<ui::ViewController> host;
    std::unique_ptr<ClubPictureUpload> upload;
};

TEST_F(ClubPictureUploadTest, ThreePicksStartThreeUploadsAndTheAddressesFollowTheReplies)
{
    const std::string root = ApiRequest::rootUrl();
    // The uploads reach the server in any order; its first answer lands last,
    // its second in the middle.
    const auto slow = server().scriptHeld(kUploadPath, ScriptedAnswer::text(root + "uploads/slow.png"));
    const auto middle = server().scriptHeld(kUploadPath, ScriptedAnswer::text(root + "uploads/middle.png"));
    server().script(kUploadPath, ScriptedAnswer::text(root + "uploads/fast.png"));
    choose(ClubPictureUpload::kLocalPhoto);
    // The encode count is taken on the test's thread before picking; if it is unchanged
    // afterwards, no encoding ran on this thread.
    const auto mainEncodes = media::encodesOnThisThread();
    pick({ photo(1), photo(2), photo(3) });
    // settleBesideHeld(2) settles while two replies stay held, so only the fast address has been
    // added.
    ASSERT_TRUE(settleBesideHeld(2));
    EXPECT_EQ(upload->pictures(), std::vector<std::string> { root + "uploads/fast.png" });
    // Releasing the middle reply appends its address second, so addresses follow the order of
    // replies, not the order of picks.
    server().releaseAnswers(middle);
    ASSERT_TRUE(settleBesideHeld(1));
    EXPECT_EQ(upload->pictures(), (std::vector<std::string> { root + "uploads/fast.png", root + "uploads/middle.png" }));
    server().releaseAnswers(slow);
    settle();
    EXPECT_EQ(media::encodesOnThisThread(), mainEncodes) << "the pictures are encoded on the global queue";
    // Which request carried which photo is unknown, so both the sent bytes and the file bytes are
    // sorted before they are compared.
    std::vector<std::string> sent, files;
    for (const auto& request : server().requestsTo(kUploadPath))
        sent.push_back(request.files.at(0).bytes);
    for (int i = 1; i <= 3; ++i) {
        std::ifstream file(photo(i), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::sort(sent.begin(), sent.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(sent, files) << "each picture's PNG, byte for byte";
    EXPECT_EQ(upload->pictures(), (std::vector<std::string> { root + "uploads/fast.png", root + "uploads/middle.png",
                                                              root + "uploads/slow.png" }));
    // joinedPictures joins the addresses with commas and adds none at the end.
    EXPECT_EQ(upload->joinedPictures(), root + "uploads/fast.png," + root + "uploads/middle.png," + root + "uploads/slow.png");
    for (const auto& request : server().requestsTo(kUploadPath)) {
        ASSERT_EQ(request.files.size(), 1u);
        EXPECT_EQ(request.files[0].name, "file");
        EXPECT_EQ(request.files[0].contentType, "image/png");
        // Only the file name's length is checked, against an 18-character sample name.
        EXPECT_EQ(request.files[0].fileName.size(), std::string("20150706100000.png").size());
    }
}

TEST_F(ClubPictureUploadTest, TheCameraPictureIsUploadedLikeAPickedOne)
{
    // CAMERA set to "1" makes the camera source available; here the picker it opens is answered
    // with photo 2.
    foundation::Settings::set("CAMERA", "1");
    choose(ClubPictureUpload::kTakePhoto);
    pick({ photo(2) });
    settle();
    ASSERT_EQ(upload->pictures().size(), 1u);
    // rfind(root, 0) == 0 checks that the address begins with the upload root.
    EXPECT_EQ(upload->pictures()[0].rfind(ApiRequest::rootUrl(), 0), 0u) << upload->pictures()[0];
    EXPECT_NE(upload->pictures()[0].find(".png"), std::string::npos);
    EXPECT_EQ(upload->joinedPictures(), upload->pictures()[0]);
}

TEST_F(ClubPictureUploadTest, WithoutACameraNothingShowsAndNothingIsSent)
{
    // With CAMERA "0", choosing the camera presents nothing and starts no upload, so the joined
    // list stays empty.
    foundation::Settings::set("CAMERA", "0");
    choose(ClubPictureUpload::kTakePhoto);
    EXPECT_FALSE(ui::PhotoPicker::shown());
    EXPECT_EQ(host->presentedViewController(), nullptr);
    settle();
    EXPECT_TRUE(server().requestsTo(kUploadPath).empty());
    EXPECT_EQ(upload->joinedPictures(), "");
}

TEST_F(ClubPictureUploadTest, FailedUploadsAndCancelledPickersAddNothing)
{
    // The first upload gets an HTTP 500 and the second a text holding no root; neither adds an
    // address.
    server().script(kUploadPath, ScriptedAnswer::withStatus(500));
    server().script(kUploadPath, ScriptedAnswer::text("no address here"));
    choose(ClubPictureUpload::kLocalPhoto);
    pick({ photo(1), photo(3) });
    // Both uploads are waited for before settling, so the empty list is checked only after both
    // replies were handled.
    ASSERT_TRUE(waitForRequests(kUploadPath, 2));
    settle();
    EXPECT_TRUE(upload->pictures().empty());

    choose(ClubPictureUpload::kLocalPhoto);
    // A cancelled picker sends nothing, so the count stays at the earlier two.
    ASSERT_TRUE(cancelPhotoPick());
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_FALSE(ui::PhotoPicker::shown());
    settle();
    EXPECT_EQ(server().requestsTo(kUploadPath).size(), 2u);
}

TEST_F(ClubPictureUploadTest, TheLibraryPickerIsFinishedAndCancelledFromItsNavigationBar)
{
    choose(ClubPictureUpload::kLocalPhoto);
    auto picker = ui::PhotoPicker::shown();
    ASSERT_TRUE(picker);
    // The picker's view must start at y 64 in window coordinates, below the wrapper's bar.
    EXPECT_EQ(picker->view()->convertRectToView(picker->view()->bounds(), nullptr).y(), 64)
        << "the photos start below the wrapper's bar";
    // Two photos are picked by touch, indices 0 and 2, giving two uploads and two addresses.
    pickWithFinger({ 0, 2 });
    EXPECT_FALSE(ui::PhotoPicker::shown());
    ASSERT_TRUE(waitForRequests(kUploadPath, 2));
    settle();
    EXPECT_EQ(upload->pictures().size(), 2u);

    choose(ClubPictureUpload::kLocalPhoto);
    ASSERT_TRUE(tap(ui::MultiPhotoPickerController::kCancelTitle));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_FALSE(ui::PhotoPicker::shown());
    settle();
    EXPECT_EQ(server().requestsTo(kUploadPath).size(), 2u);
}

TEST_F(ClubPictureUploadTest, AnUploadThatEndsAfterItsScreenChangesNothing)
{
    const auto late = server().scriptHeld(kUploadPath, ScriptedAnswer::text(ApiRequest::rootUrl() + "uploads/late.png"));
    choose(ClubPictureUpload::kLocalPhoto);
    pick({ photo(1) });
    // The upload is destroyed while its reply is still held.
    upload.reset();
    // The upload reaches the server after its screen went, and its reply lands only then.
    ASSERT_TRUE(settleBesideHeld());
    // Status 0 marks a request that was recorded but not yet answered.
    EXPECT_EQ(server().lastRequestTo(kUploadPath)->status, 0) << "the reply waits";
    // The view tree is snapshotted before the late reply and must be unchanged after it.
    const auto shown = shownTree();
    server().releaseAnswers(late);
    settle();
    EXPECT_EQ(server().lastRequestTo(kUploadPath)->status, 200) << "the late reply was delivered";
    EXPECT_EQ(shownTree(), shown);
}

TEST(ClubPictureUrlTest, TheAddressIsCutAfterTheRootAndRefusedWhenItWouldBreakTheList)
{
    const std::string root = "http://127.0.0.1:8889/";
    // The address runs from the first root up to any second root, with a trailing newline dropped;
    // no root, an empty reply, a comma, or a control character or line break inside gives nullopt.
    const struct {
        const char* name;
        std::string reply;
        std::optional<std::string> url;
    } cases[] = {
        { "exact", root + "uploads/a.png", root + "uploads/a.png" },
        { "text before the root", "ok:" + root + "uploads/a.png", root + "uploads/a.png" },
        { "the root twice", root + "uploads/a.png" + root + "uploads/b.png", root + "uploads/a.png" },
        { "no root", "http://elsewhere/uploads/a.png", std::nullopt },
        { "a trailing newline", root + "uploads/a.png\n", root + "uploads/a.png" },
        { "a comma", root + "uploads/a,b.png", std::nullopt },
        { "a control character inside", root + "uploads/a\x01.png", std::nullopt },
        { "a line break inside", root + "uploads/a\nb.png", std::nullopt },
        { "empty", "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClubPictureUpload::pictureUrl(c.reply, root), c.url) << c.name;
    // An empty root gives no address even when the reply has text.
    EXPECT_EQ(ClubPictureUpload::pictureUrl(root + "x", ""), std::nullopt) << "no root, no address";
}

} // namespace
