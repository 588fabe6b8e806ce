// The two older composer screens: pictures picked on the first are uploaded
// and kept, and nothing else is sent; the second's button does nothing.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/ReplyPanels/ClubPictureUpload.h"
#include "Class/Club/Posts/ClubTieziViewController.h"
#include "Class/Club/Posts/PostClubViewController.h"
#include "Class/Club/Posts/ReleasePostViewController.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/PhotoPicker.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


class OlderComposersTest : public clubtest::ClubTest {
protected:
    // The screen is signed in, pushed with no animation over a plain root, and settled, so it is
    // returned with its first requests answered.
    template<class Screen>
    std::shared_ptr<Screen> push()
    {
        signIn();
        auto screen = std::make_shared<Screen>();
        showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(screen, false);
        navigation()->finishPendingTransition();
        settle();
        return screen;
    }

    // Writes a solid 8 + i by 6 PNG into the photo library folder. For example, i = 1 gives
    // photo1.png, 9 by 6, so the two files differ in size.
    static std::filesystem::path photo(int i)
    {
        const auto library = media::PhotoLibrary::folder();
        std::filesystem::create_directories(library);
        const auto file = library / ("photo" + std::to_string(i) + ".png");
        std::ofstream(file, std::ios::binary) << *media::Image::filled({ 8.0 + i, 6 }, 0xff336699)->pngData();
        return file;
    }

    // Keeps only paths that contain index.php. The test expects none after two uploads, so the
    // upload requests fall outside this filter.
    std::vector<std::string> apiRequests()
    {
        std::vector<std::string> paths;
        for (const auto& request : server().requests())
            if (request.path.find("index.php") != std::string::npos)
                paths.push_back(request.path);
        return paths;
    }
};

TEST_F(OlderComposersTest, TwoPicksOnTheOlderComposerUploadTwoPicturesAndSendNothingElse)
{
    auto composer = push<PostClubViewController>();
    // The title has the keyboard on arrival.
    EXPECT_TRUE(composer->titleField()->isFirstResponder()) << "the title ends up with the keyboard";
    EXPECT_FALSE(composer->toolbar()->isHidden());
    // The display text shows the placeholders while text() stays empty, which is why the emoticon
    // below leaves just "[3]".
    EXPECT_EQ(composer->titleField()->displayText(), PostClubViewController::kTitlePlaceholder);
    EXPECT_EQ(composer->contentField()->displayText(), PostClubViewController::kContentPlaceholder);

    const auto files = std::vector { photo(1), photo(2) };
    const std::string root = ApiRequest::rootUrl();
    // The second answer lands once the first has been kept: the pictures follow the replies.
    server().script(kUploadPath, ScriptedAnswer::text(root + "uploads/a.png"));
    // The second upload's answer is held until releaseAnswers gets this handle.
    const auto second = server().scriptHeld(kUploadPath, ScriptedAnswer::text(root + "uploads/b.png"));
    // The "moregn" button opens the photo panel, "photo" opens the action sheet, and the local
    // photo choice opens the picker once its transition has run.
    ASSERT_TRUE(tapPicture("moregn"));
    ASSERT_TRUE(composer->photoPanel());
    ASSERT_TRUE(tapPicture("photo"));
    ASSERT_TRUE(ui::ActionSheet::visible());
    ASSERT_TRUE(tap(ClubPictureUpload::kLocalPhoto));
    advance(ui::ViewController::kTransitionDuration);
    ASSERT_TRUE(ui::PhotoPicker::shown());
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.string());
    ASSERT_TRUE(pickPhotos(names));
    advance(ui::ViewController::kTransitionDuration);
    // Settles everything except the held answer, so only the first upload's address has been kept.
    ASSERT_TRUE(settleBesideHeld());
    EXPECT_EQ(composer->pictureUpload().pictures(), std::vector<std::string> { root + "uploads/a.png" });
    server().releaseAnswers(second);
    settle();

    // Once released, the second address follows the first, in the order of the picks.
    EXPECT_EQ(composer->pictureUpload().pictures(), (std::vector<std::string> { root + "uploads/a.png", root + "uploads/b.png" }));
    EXPECT_TRUE(apiRequests().empty()) << "the older composer sends nothing but its uploads";

    // The emoticon panel takes the place of the photo panel, and the toolbar stays visible.
    ASSERT_TRUE(tapPicture("smilebutton"));
    ASSERT_TRUE(composer->emoticonPanel());
    EXPECT_TRUE(composer->photoPanel()->isHidden());
    EXPECT_FALSE(composer->toolbar()->isHidden());
    // The delegate call is made directly with face "3", and it adds its code to the empty content.
    composer->selectedFacialView("3");
    EXPECT_EQ(composer->contentField()->text(), "[3]");
    EXPECT_TRUE(apiRequests().empty());
}

TEST_F(OlderComposersTest, TheStubsButtonDoesNothing)
{
    auto stub = push<ReleasePostViewController>();
    // The count of screens is taken before the tap, so any push or pop would change it.
    const auto before = navigation()->viewControllers().size();
    // This drops the requests made while signing in and pushing, so only the tap's requests
    // remain.
    server().clearRequests();
    auto right = stub->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(right && right->customView());
    // The right item is a custom view, so it is tapped through that view.
    ASSERT_TRUE(tapView(*right->customView()));
    settle();
    // A transition started by the tap would finish here, before the counts are checked.
    navigation()->finishPendingTransition();
    EXPECT_EQ(navigation()->viewControllers().size(), before);
    EXPECT_EQ(topController(), stub);
    EXPECT_TRUE(apiRequests().empty());
}

} // namespace
