#include "Platform/Desktop/LinkSheets.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <string>
#include <vector>

namespace {

class DesktopLinkSheetTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        ui::Application::shared().reset();
    }
    void TearDown() override
    {
        ui::AlertView::removeAll();
        ui::Application::shared().reset();
        DesktopWindowTest::TearDown();
    }

    // Clicks what shows this text, as a person would.
    void clickText(const std::string& text)
    {
        ui::View* view = desktop::topmostVisible(*window, desktop::showsText(text));
        ASSERT_TRUE(view) << "nothing shows " << text;
        click(desktop::centreOnScreen(*view));
    }
};

// In the window, a link the app opens shows what the phone's system would
// before it leaves the app: a sheet naming the number or the address, with
// 取消, which takes it away. A link refused shows nothing. The link is still
// recorded, as headless runs see it.
TEST_F(DesktopLinkSheetTest, ALinkTheAppOpensShowsASheetNamingItUntilCancelled)
{
    struct Case {
        const char* url;
        const char* named; // the sheet's title; "" for no sheet
    };
    const Case cases[] = {
        { "tel:13800138000", "13800138000" },
        { "telprompt://+8613800138000", "+8613800138000" },
        { "itms-apps://itunes.apple.com/app/id414478124", "itms-apps://itunes.apple.com/app/id414478124" },
        { "http://127.0.0.1:8889/apps/demo/update.html", "http://127.0.0.1:8889/apps/demo/update.html" },
        { "javascript:alert(1)", "" },
    };
    desktop::LinkSheets sheets;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const bool opened = ui::Application::shared().openURL(c.url);
        EXPECT_EQ(opened, *c.named != '\0');
        auto sheet = ui::AlertView::visible();
        if (!opened) {
            EXPECT_FALSE(sheet) << "a refused link shows a sheet";
            continue;
        }
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title(), c.named);
        EXPECT_EQ(sheet->buttonTitles(), std::vector<std::string> { "取消" }) << "nothing pretends to call";
        EXPECT_EQ(ui::Application::shared().openedURLs().back(), c.url);
        advance(ui::ButtonDialog::kAppearHoldSeconds); // read before it is cancelled
        clickText("取消");
        EXPECT_FALSE(ui::AlertView::visible()) << "取消 takes the sheet away";
    }
}

// Without the window's sheets (a headless run, the window closed), a link is
// recorded alone.
TEST_F(DesktopLinkSheetTest, OnceTheWindowsSheetsAreGoneALinkIsOnlyRecorded)
{
    {
        desktop::LinkSheets gone;
    }
    EXPECT_TRUE(ui::Application::shared().openURL("tel:13800138000"));
    EXPECT_FALSE(ui::AlertView::visible());
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string> { "tel:13800138000" });
}

} // namespace
