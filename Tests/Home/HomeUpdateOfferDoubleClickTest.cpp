// The update offer the home screen shows at start, in the desktop window,
// its 下载 double-clicked with SDL's own events: the link's sheet comes up
// where the pointer is, its 取消 under 下载, and stays up for a person to read.

#include "Tests/Home/HomeTest.h"

#include "Platform/Desktop/LinkSheets.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Tests/Platform/Desktop/SdlMouse.h"

#include <string>
#include <vector>

namespace {

using HomeUpdateOfferDoubleClickTest = hometest::HomeTest;

TEST_F(HomeUpdateOfferDoubleClickTest, ADoubleClickOnDownloadLeavesTheLinksSheetUpUntilItsCancelIsClicked)
{
    desktop::LinkSheets sheets;
    sdlevents::SdlMouse mouse;
    startHome();
    ASSERT_EQ(visibleAlert(), "升级提示|新版本2.1：首页栏目可自定义，通知支持多图。|下载|取消");
    const auto row = [this](const std::string& title) {
        ui::View* shown = desktop::topmostVisible(window(), desktop::showsText(title));
        return shown ? desktop::centreOnScreen(*shown) : ui::Point { -1, -1 };
    };

    // The offer is read before 下载 is double-clicked.
    advance(ui::ButtonDialog::kAppearHoldSeconds);
    const ui::Point download = row("下载");
    mouse.doubleClick(download);
    const std::string url = "itms-apps://itunes.apple.com/app/id1000000001";
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string> { url });
    EXPECT_EQ(visibleAlert(), url + "||取消") << "the second click closed the sheet";
    const ui::View* under = window().hitTest(download);
    ASSERT_TRUE(under && under->displayText() == "取消") << "the second click came on the sheet's 取消";

    // A click on 取消 once the sheet is there closes it.
    advance(ui::ButtonDialog::kAppearHoldSeconds);
    mouse.click(row("取消"));
    EXPECT_EQ(visibleAlert(), "");
}

} // namespace
