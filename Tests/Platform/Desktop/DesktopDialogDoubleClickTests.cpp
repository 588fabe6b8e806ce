// A double click on a button that brings up an alert or a sheet: the dialog
// comes up under the pointer, and the second click must not press the row
// that now lies there.

#include "Platform/Desktop/LinkSheets.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Tests/Platform/Desktop/ButtonScreen.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using desktoptest::ButtonScreen;

// Between the two clicks of a double click (xdotool's own pace).
constexpr double kDoubleClickPace = 0.1;

// The rows pressed, in order; onRow runs after each is recorded.
class RowRecorder : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    void clickedButtonAtIndex(ui::AlertView& alert, int index) override { pressed(alert.buttonTitleAtIndex(index)); }
    void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override { pressed(sheet.buttonTitleAtIndex(index)); }
    std::vector<std::string> rows;
    std::function<void(const std::string&)> onRow;

private:
    void pressed(const std::string& row)
    {
        rows.push_back(row);
        if (onRow)
            onRow(row);
    }
};

class DesktopDialogDoubleClickTest : public desktoptest::DesktopWindowTest {
protected:
    // The centre of the visible row that shows this text, in the window.
    ui::Point rowCentre(const std::string& title)
    {
        ui::View* row = desktop::topmostVisible(*window, desktop::showsText(title));
        EXPECT_TRUE(row) << "no row shows " << title;
        return row ? desktop::centreOnScreen(*row) : ui::Point {};
    }

    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        ui::Application::shared().reset();
    }
    void TearDown() override
    {
        closeDialogs();
        ui::Application::shared().reset();
        DesktopWindowTest::TearDown();
    }

    static void closeDialogs()
    {
        ui::AlertView::removeAll();
        if (auto sheet = ui::ActionSheet::visible())
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    }

    // The dialog a person sees: "title|message|rows..." of the alert, or
    // "sheet|rows..." of the action sheet; "" for none.
    static std::string shownDialog()
    {
        std::string shown;
        if (auto sheet = ui::ActionSheet::visible()) {
            shown = "sheet";
            for (const auto& row : sheet->buttonTitles())
                shown += "|" + row;
        } else if (auto alert = ui::AlertView::visible()) {
            shown = alert->title() + "|" + alert->message();
            for (const auto& row : alert->buttonTitles())
                shown += "|" + row;
        }
        return shown;
    }

    // The title of the row a click at this point meets ("" when it meets no row).
    std::string rowAt(ui::Point at)
    {
        ui::View* hit = window->hitTest(at);
        return hit && hit->className() == "DialogButtonView" ? hit->displayText() : "";
    }

    void doubleClick(ui::Point at)
    {
        click(at);
        advance(kDoubleClickPace);
        click(at);
    }

    desktop::LinkSheets sheets;
    std::shared_ptr<RowRecorder> recorder = std::make_shared<RowRecorder>();
};

// The first click brings a dialog up where the pointer is; the second click
// of the double click comes while it appears and presses none of its rows,
// so it stays up with only what the first click did done. A click made once
// it has come up presses the row under the pointer as ever.
TEST_F(DesktopDialogDoubleClickTest, TheSecondClickPressesNoRowOfTheDialogTheFirstBroughtUp)
{
    struct Case {
        const char* name;
        // Shows what is under the pointer first and says where the double click lands.
        std::function<ui::Point(ButtonScreen&)> arrange;
        const char* rowUnderThePointer; // of the dialog the first click brings up
        const char* shownAfter; // the dialog up after the double click
        std::vector<std::string> rowsPressed; // by the double click
        const char* shownOnceClickedAgain; // after a later click at the same point
    };
    const Case cases[] = {
        { "a link's sheet over the button that opened it (联系卖家, the app list's 下载)",
          [](ButtonScreen& screen) {
              screen.onPress = [] { ui::Application::shared().openURL("tel:13800138000"); };
              return ButtonScreen::kButtonPoint;
          },
          "取消", "13800138000||取消", {}, "" },
        { "a link's sheet over the update offer's 下载 that opened it",
          [this](ButtonScreen&) {
              recorder->onRow = [](const std::string& row) {
                  if (row == "下载")
                      ui::Application::shared().openURL("https://a.example/velmora");
              };
              ui::make<ui::AlertView>("升级提示", "有版本更新", recorder, "取消", std::vector<std::string> { "下载" })->show();
              advance(ui::ButtonDialog::kAppearHoldSeconds);
              return rowCentre("下载");
          },
          "取消", "https://a.example/velmora||取消", { "下载" }, "" },
        { "an action sheet over the button that showed it",
          [this](ButtonScreen& screen) {
              screen.onPress = [this, &screen] {
                  ui::make<ui::ActionSheet>("", recorder, "取消", "", std::vector<std::string> { "拍照", "从相册中选取" })
                      ->showInView(screen.view().get());
              };
              return ui::Point { 160, 440 }; // the button's foot, where the sheet's first row comes up
          },
          "拍照", "sheet|拍照|从相册中选取|取消", {}, "" },
        { "an alert uncovered by the one above it going",
          [this](ButtonScreen&) {
              ui::make<ui::AlertView>("提示", "下面的", recorder, "确定")->show();
              ui::make<ui::AlertView>("提示", "上面的", recorder, "确定")->show();
              advance(ui::ButtonDialog::kAppearHoldSeconds);
              return rowCentre("确定");
          },
          "确定", "提示|下面的|确定", { "确定" }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeDialogs();
        ui::Application::shared().reset();
        recorder = std::make_shared<RowRecorder>();
        auto screen = std::make_shared<ButtonScreen>();
        showWindow(screen);
        const ui::Point at = c.arrange(*screen);

        doubleClick(at);
        EXPECT_EQ(shownDialog(), c.shownAfter);
        EXPECT_EQ(recorder->rows, c.rowsPressed);
        EXPECT_EQ(screen->presses, screen->onPress ? 1 : 0);
        EXPECT_EQ(rowAt(at), c.rowUnderThePointer) << "the second click came where a row of the dialog lies";

        // A person who means that row clicks it once it is there.
        advance(ui::ButtonDialog::kAppearHoldSeconds);
        click(at);
        EXPECT_EQ(shownDialog(), c.shownOnceClickedAgain) << "a later click presses the row";
    }
}

// A button held down while code (a reply, a timer) brings up a dialog over
// it: let go, it fires nothing behind the dialog, and the dialog's row that
// lies there does not take the release either.
TEST_F(DesktopDialogDoubleClickTest, AButtonHeldWhileADialogComesUpOverItFiresNothingWhenLetGo)
{
    struct Case {
        const char* name;
        std::function<void(ButtonScreen&)> bringUp;
        const char* shown;
    };
    const Case cases[] = {
        { "an alert", [this](ButtonScreen&) { ui::make<ui::AlertView>("提示", "连接服务器超时", recorder, "确定")->show(); },
          "提示|连接服务器超时|确定" },
        { "an action sheet",
          [this](ButtonScreen& screen) {
              ui::make<ui::ActionSheet>("", recorder, "取消", "", std::vector<std::string> { "拍照", "从相册中选取" })
                  ->showInView(screen.view().get());
          },
          "sheet|拍照|从相册中选取|取消" },
    };
    // Where the alert's 确定 and the sheet's 拍照 come up.
    const ui::Point points[] = { ButtonScreen::kButtonPoint, { 160, 440 } };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        closeDialogs();
        recorder = std::make_shared<RowRecorder>();
        auto screen = std::make_shared<ButtonScreen>();
        showWindow(screen);
        auto timer = loop().after(0.2, [&] { c.bringUp(*screen); });

        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, points[i], kScale));
        ASSERT_TRUE(screen->button().isHighlighted()) << "the press reached the button";
        advance(0.2 + ui::ButtonDialog::kAppearHoldSeconds);
        ASSERT_EQ(shownDialog(), c.shown);
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, points[i], kScale));

        EXPECT_EQ(screen->presses, 0) << "the button behind the dialog fired";
        EXPECT_FALSE(screen->button().isHighlighted()) << "the press ended";
        EXPECT_TRUE(recorder->rows.empty()) << "the release alone pressed the dialog's row";
        EXPECT_EQ(shownDialog(), c.shown);
    }
}

} // namespace
