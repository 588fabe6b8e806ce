/*
 * Tests small UI helpers on the PlatformTest UI. CoverView dims through a black background at 0.7
 * alpha and forwards taps to a target. ETTextField and KXTextField inset their text and style
 * their layers during layout, and CellItemButton stores an index path. PublicMethod, resizedImage,
 * width, height and StandardAlerts provide view rounding, colours, stretchable images, frame sizes
 * and fixed alerts. TearDown removes any alert a test leaves up.
 */
#include "Class/Core/Widgets/CellItemButton.h"
#include "Class/Core/Widgets/CoverView.h"
#include "Class/Core/Widgets/ETTextField.h"
#include "Class/Core/Widgets/KXTextField.h"
#include "Class/Core/Helpers/PublicMethod.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Helpers/UIImage+ET.h"
#include "Class/Core/Helpers/UIView+UIViewFrame.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class WidgetsTest : public testsupport::PlatformTest {
protected:
    void TearDown() override
    {
        ui::AlertView::removeAll();
        PlatformTest::TearDown();
    }
};

// Counts calls so the cover test can check that one tap produces exactly one call.
struct Taps {
    int count { 0 };
    void onTap() { ++count; }
};

TEST_F(WidgetsTest, CoverDimsWithItsBackgroundNotItsAlpha)
{
    auto cover = CoverView::cover();
    EXPECT_EQ(cover->frame(), (ui::Rect {}));
    // The dimming comes from the background colour. The view's alpha stays 1 until reset sets it
    // to 0.7.
    EXPECT_EQ(cover->backgroundColor(), ui::Color::black().withAlpha(0.7));
    EXPECT_EQ(cover->alpha(), 1);
    cover->reset();
    EXPECT_EQ(cover->alpha(), 0.7);
}

TEST_F(WidgetsTest, CoverWithTargetSendsTapsToIt)
{
    auto taps = std::make_shared<Taps>();
    auto cover = CoverView::coverWithTarget(taps, &Taps::onTap);
    cover->setFrame({ 0, 0, 320, 568 });
    auto root = ui::make<ui::View>(ui::Rect { 0, 0, 320, 568 });
    // The cover must sit in a view hierarchy for the dispatcher to hit-test the tap at (100, 100).
    root->addSubview(cover);
    ui::TouchDispatcher touches { root };
    touches.tap({ 100, 100 });
    EXPECT_EQ(taps->count, 1);
}

// Both text fields: the text starts 10 points in, 5 points down, on white without a border style.
TEST_F(WidgetsTest, TextFieldsInsetTheirText)
{
    const std::vector<std::shared_ptr<ui::TextField>> fields { ui::make<ETTextField>(ui::Rect { 0, 0, 200, 40 }),
                                                               ui::make<KXTextField>(ui::Rect { 0, 0, 200, 40 }) };
    for (const auto& field : fields) {
        SCOPED_TRACE(field->className());
        // Bounds of 0,0,200,40 lose 10 points on the left and right and 5 on the top and bottom,
        // giving x 10, y 5, width 180, height 30.
        const ui::Rect expected { 10, 5, 180, 30 };
        EXPECT_EQ(field->textRectForBounds(field->bounds()), expected);
        EXPECT_EQ(field->editingRectForBounds(field->bounds()), expected);
        // The inset applies to whatever rect is given: 20+10=30, 30+5=35, 100-20=80, 20-10=10.
        EXPECT_EQ(field->textRectForBounds({ 20, 30, 100, 20 }), (ui::Rect { 30, 35, 80, 10 }));
        EXPECT_EQ(field->borderStyle(), ui::TextBorderStyle::None);
        EXPECT_EQ(field->backgroundColor(), ui::Color::white());
    }
}

TEST_F(WidgetsTest, TextFieldLayersGetTheirBorder)
{
    auto et = ui::make<ETTextField>(ui::Rect { 0, 0, 200, 40 });
    auto kx = ui::make<KXTextField>(ui::Rect { 0, 0, 200, 40 });
    // A layout from scratch sets them again.
    et->layer() = {};
    kx->layer() = {};
    et->setNeedsLayout();
    kx->setNeedsLayout();
    et->layoutIfNeeded();
    kx->layoutIfNeeded();

    const ui::Color border = ui::Color::white(0.1, 0.2);
    // Both fields share the thin border. ETTextField adds a 3-point corner radius and a gray
    // shadow offset by one point; KXTextField keeps square corners and no shadow.
    EXPECT_EQ(et->layer().borderWidth(), 0.8);
    EXPECT_EQ(et->layer().borderColor(), border);
    EXPECT_EQ(et->layer().cornerRadius(), 3);
    EXPECT_EQ(et->layer().shadowOpacity(), 1.0);
    EXPECT_EQ(et->layer().shadowColor(), ui::Color::gray());
    EXPECT_EQ(et->layer().shadowOffset(), (ui::Size { 1, 1 }));

    EXPECT_EQ(kx->layer().borderWidth(), 0.8);
    EXPECT_EQ(kx->layer().borderColor(), border);
    EXPECT_EQ(kx->layer().cornerRadius(), 0);
    EXPECT_EQ(kx->layer().shadowOpacity(), 0);
}

TEST_F(WidgetsTest, CellItemButtonCarriesItsIndexPath)
{
    auto button = ui::make<CellItemButton>(ui::Rect { 0, 0, 44, 44 });
    button->setIndexPath(ui::IndexPath::forRow(3, 1));
    EXPECT_EQ(button->indexPath().row, 3);
    EXPECT_EQ(button->indexPath().section, 1);
}

TEST_F(WidgetsTest, SettingViewToRadiusRoundsAndBordersTheSameView)
{
    auto view = ui::make<ui::Label>(ui::Rect { 0, 0, 50, 20 });
    // Returns the same view it was given, keeping its static type; a null view gives null.
    std::shared_ptr<ui::Label> result = PublicMethod::settingViewToRadius(view);
    EXPECT_EQ(result, view);
    EXPECT_EQ(view->layer().cornerRadius(), 6);
    EXPECT_TRUE(view->layer().masksToBounds());
    EXPECT_EQ(view->layer().borderWidth(), 1);
    EXPECT_EQ(view->layer().borderColor(), ui::Color::gray());
    EXPECT_EQ(PublicMethod::settingViewToRadius(std::shared_ptr<ui::View>()), nullptr);
}

TEST_F(WidgetsTest, ColoursFromChannelValues)
{
    // Each channel is divided by 255, and alpha is set to 1.
    const ui::Color colour = PublicMethod::getColorWithRed(30, 136, 186);
    EXPECT_DOUBLE_EQ(colour.r, 30 / 255.0);
    EXPECT_DOUBLE_EQ(colour.g, 136 / 255.0);
    EXPECT_DOUBLE_EQ(colour.b, 186 / 255.0);
    EXPECT_EQ(colour.a, 1);
}

TEST_F(WidgetsTest, ResizedImagesKeepTheirCaps)
{
    // Caps come from the image size times x and y, truncated, with the opposite cap taking the
    // rest minus one point. For the 260×120 logo at 0.25, 0.5 the left cap is 65 and the right
    // 260-65-1 = 194; the top is 60 and the bottom 120-60-1 = 59.
    const struct {
        const char* name;
        double x, y;
        ui::EdgeInsets caps; // top, left, bottom, right
    } cases[] = {
        { "close", 0.5, 0.5, { 12, 12, 12, 12 } },      // 25 × 25 points
        { "login_logo", 0.25, 0.5, { 60, 65, 59, 194 } }, // 260 × 120 points
        { "login_logo", 0, 0, { 0, 0, 119, 259 } },
    };
    for (const auto& c : cases) {
        const auto image = resizedImage(c.name, c.x, c.y);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->capInsets(), c.caps) << c.name << " " << c.x << "," << c.y;
        EXPECT_EQ(image->name(), c.name);
    }
    // Without x and y, resizedImage uses the centre, 0.5 and 0.5.
    EXPECT_EQ(resizedImage("close")->capInsets(), resizedImage("close", 0.5, 0.5)->capInsets());
}

TEST_F(WidgetsTest, FrameWidthAndHeight)
{
    auto view = ui::make<ui::View>(ui::Rect { 5, 6, 70, 80 });
    // width and height read the frame size and ignore its origin of 5, 6.
    EXPECT_EQ(width(*view), 70);
    EXPECT_EQ(height(*view), 80);
}

TEST_F(WidgetsTest, StandardAlertsHaveTheirExactTexts)
{
    const struct {
        ui::AlertViewPtr (*show)();
        const char* title;
        const char* message;
        const char* button;
    } cases[] = {
        { &StandardAlerts::showServerTimeout, "提示", "连接服务器超时", "确定" },
        { &StandardAlerts::showNetworkFailure, "温馨提示", "网络连接失败,请查看网络是否连接正常！", "OK" },
    };
    // Each show function returns the alert it put up. The loop checks that it is the visible one,
    // has the exact title, message and single button, and disappears after button 0 is clicked.
    for (const auto& c : cases) {
        const auto alert = c.show();
        ASSERT_EQ(ui::AlertView::visible(), alert);
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string> { c.button });
        alert->clickButtonAtIndex(0);
        EXPECT_EQ(ui::AlertView::visible(), nullptr);
    }
}

} // namespace
