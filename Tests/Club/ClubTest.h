#pragma once
// A club screen in the app's shell against the reference server's demo
// clubs, signed in as the demo student of school 1.

#include "Class/Club/ClubDestinations.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/Image.h"
#include "Platform/Media/PhotoLibrary.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controllers/MultiPhotoPickerController.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Platform/UI/Views/Window.h"
#include "RefServer/ActionRegistry.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace clubtest {

// The request paths the club tests look for in the server's records; one
// place, so the test sources can share a batch.
namespace paths {
inline const std::string kBannerPath = refserver::schoolActionPath("Organization/getOrganizationBanner");
inline const std::string kCreatePath = refserver::schoolActionPath("Organization/createBar");
inline const std::string kDetailsPath = refserver::schoolActionPath("Organization/getOrganizationDetails");
inline const std::string kListPath = refserver::schoolActionPath("Organization/getOrganization");
inline const std::string kMembershipPath = refserver::schoolActionPath("Organization/getMyOrganizationPage1");
inline const std::string kMyListPath = refserver::schoolActionPath("Organization/getMyOrganization");
inline const std::string kPostsPath = refserver::schoolActionPath("Organization/getOrganizationBar");
inline const std::string kPraisePath = refserver::schoolActionPath("Organization/getPraise");
inline const std::string kRepliesPath = refserver::schoolActionPath("Organization/getOrganizationReply");
inline const std::string kReplyPath = refserver::schoolActionPath("Organization/saveOrganizationReply");
inline const std::string kSeekPath = refserver::schoolActionPath("Organization/getOrganizationSeek");
inline const std::string kUploadPath = "school/upload.php";
} // namespace paths

class ClubTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ClubDestinations::resetFactories();
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
    }

    void TearDown() override
    {
        ClubDestinations::resetFactories();
        ScreenTest::TearDown();
    }

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

    static void signIn() { testsupport::signIn({ .schoolId = "1", .name = "李明" }); }

    template<class Screen, class... Args>
    std::shared_ptr<Screen> open(Args&&... args)
    {
        auto screen = std::make_shared<Screen>(std::forward<Args>(args)...);
        showShell(screen);
        settle();
        return screen;
    }

    void settle() { ASSERT_TRUE(testsupport::settle()); }

    // Records what the club page is opened with, in place of the page.
    std::shared_ptr<std::vector<ClubPageRequest>> recordClubPages()
    {
        auto opened = std::make_shared<std::vector<ClubPageRequest>>();
        ClubDestinations::setClubPageFactory([opened](const ClubPageRequest& request) -> ui::ViewControllerPtr {
            opened->push_back(request);
            return std::make_shared<ui::ViewController>();
        });
        return opened;
    }

    static std::string path(const std::string& action) { return refserver::schoolActionPath(action); }

    // count photos, "photo1.png" and on, in the image pickers' library.
    static void fillPhotoLibrary(int count)
    {
        const auto library = media::PhotoLibrary::folder();
        std::filesystem::create_directories(library);
        for (int i = 1; i <= count; ++i)
            std::ofstream(library / ("photo" + std::to_string(i) + ".png"), std::ios::binary)
                << *media::Image::filled({ 8.0 + i, 6 }, 0xff336699)->pngData();
    }

    // Picks photos in the multi-photo picker that shows as a finger does: a
    // tap on each photo's cell (by its place in the library), then "完成".
    void pickWithFinger(const std::vector<size_t>& cells)
    {
        auto picker = std::dynamic_pointer_cast<ui::MultiPhotoPickerController>(ui::PhotoPicker::shown());
        ASSERT_TRUE(picker) << "no multi-photo picker shows";
        auto grid = std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view());
        ASSERT_TRUE(grid);
        for (size_t cell : cells)
            ASSERT_TRUE(tapView(grid->cellAt(cell).get())) << "photo " << cell;
        ASSERT_TRUE(tap(ui::MultiPhotoPickerController::kDoneTitle));
        ASSERT_TRUE(testsupport::runUntil([&] { return !picker->isPicking(); })) << "the photos are decoded on the global queue";
        advance(ui::ViewController::kTransitionDuration);
    }

    // The keyboard's will-show notice, as it rises from beginHeight to endHeight.
    static void postKeyboard(double beginHeight, double endHeight)
    {
        const double screen = ui::Screen::main().size.height;
        foundation::Json info = {
            { ui::Keyboard::kFrameBeginUserInfoKey, { 0, screen - beginHeight, 320, beginHeight } },
            { ui::Keyboard::kFrameEndUserInfoKey, { 0, screen - endHeight, 320, endHeight } },
        };
        foundation::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kWillShowNotification, nullptr, info);
    }
};

} // namespace clubtest
