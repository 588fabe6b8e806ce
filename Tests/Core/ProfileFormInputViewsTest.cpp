// The profile form's pickers as the student sees them: a tap on the college,
// grade or birth date field brings up its picker under the accessory bar, and
// nothing of the form shows through the picker's rows or paints over the form
// above the bar.

#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Accounts/CompleteStudentInfoController.h"

#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controllers/NavigationBar.h"

#include <functional>

namespace {

class ProfileFormInputViewsTest : public coretest::PopupHarness {
protected:
    static constexpr double kPaintScale = 2;

    // The window as painted now, after running change on the views first.
    std::vector<uint32_t> paintedRows(double fromY, double toY, const std::function<void()>& change = {})
    {
        if (change)
            change();
        const ui::Size size = window().bounds().size;
        render::Surface surface(static_cast<int>(size.width * kPaintScale), static_cast<int>(size.height * kPaintScale));
        render::Painter(kPaintScale).paint(window(), surface);
        std::vector<uint32_t> pixels;
        for (int y = static_cast<int>(fromY * kPaintScale); y < static_cast<int>(toY * kPaintScale); ++y)
            for (int x = 0; x < surface.width(); ++x)
                pixels.push_back(surface.pixel(x, y));
        return pixels;
    }
};

TEST_F(ProfileFormInputViewsTest, APickerHidesTheFormBehindItAndTheBarPaintsOnlyItsOwnFrame)
{
    defaults().setObject("1", "school_id");
    auto form = std::make_shared<CompleteStudentInfoController>();
    navigation->pushViewController(form, false);
    navigation->finishPendingTransition();
    const struct {
        const char* name;
        std::shared_ptr<KXTextField> CompleteStudentInfoController::*field;
    } cases[] = {
        { "college", &CompleteStudentInfoController::college },
        { "grade", &CompleteStudentInfoController::nianji },
        { "birth date", &CompleteStudentInfoController::birthDate },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(tapView(((*form).*(c.field)).get())) << c.name;
        ASSERT_TRUE(testsupport::settle()) << c.name;
        advance(1); // the list's waiting indicator has faded
        ASSERT_TRUE(ui::Keyboard::isVisible()) << c.name;
        const ui::Rect keyboard = ui::Keyboard::frame();
        const ui::Rect bar = form->pickerAccessory->convertRectToView(form->pickerAccessory->bounds(), nullptr);
        ASSERT_EQ(bar.minY(), keyboard.minY()) << c.name << ": the accessory bar tops the keyboard";

        // The keys' area looks the same with or without the form behind it.
        const auto withForm = paintedRows(bar.maxY(), keyboard.maxY());
        const auto withoutForm = paintedRows(bar.maxY(), keyboard.maxY(), [&] { form->scrollView->setHidden(true); });
        form->scrollView->setHidden(false);
        EXPECT_TRUE(withForm == withoutForm) << c.name << ": the form shows through the picker";

        // Above the bar the form shows as it would without the bar.
        const double above = ui::Screen::kStatusBarHeight;
        const auto withBar = paintedRows(bar.minY() - above, bar.minY());
        const auto withoutBar = paintedRows(bar.minY() - above, bar.minY(), [&] { form->pickerAccessory->setHidden(true); });
        form->pickerAccessory->setHidden(false);
        EXPECT_TRUE(withBar == withoutBar) << c.name << ": the bar paints over the form above it";

        ASSERT_TRUE(tap("取消")) << c.name;
        EXPECT_FALSE(ui::Keyboard::isVisible()) << c.name;
    }
}

} // namespace
