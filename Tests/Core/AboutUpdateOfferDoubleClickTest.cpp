// 关于 → 检查更新's update offer in the desktop window, its 下载 double-clicked
// with SDL's own events: the link's sheet comes up where the pointer is, its
// 取消 under 下载, and stays up for a person to read.

#include "Tests/Core/CoreTest.h"

#include "Class/Core/SideMenu/fankuiViewController.h"

#include "Platform/Desktop/LinkSheets.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Tests/Platform/Desktop/SdlMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AboutUpdateOfferDoubleClickTest = coretest::CoreScreenTest;

TEST_F(AboutUpdateOfferDoubleClickTest, ADoubleClickOnDownloadLeavesTheLinksSheetUpUntilItsCancelIsClicked)
{
    desktop::LinkSheets sheets;
    sdlevents::SdlMouse mouse;
    push(std::make_shared<fankuiViewController>());
    ASSERT_TRUE(tap("检查更新"));
    settleLoads();
    ASSERT_EQ(visibleAlert(), "升级提示|有版本更新|取消|下载");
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
