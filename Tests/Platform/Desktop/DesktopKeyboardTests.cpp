#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controllers/ButtonDialog.h"
#include "Platform/UI/Text/TextField.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <functional>

namespace {

class ReturnsAsked : public ui::TextFieldDelegate {
public:
    int asked { 0 };
    bool textFieldShouldReturn(ui::TextField&) override
    {
        ++asked;
        return true;
    }
};

class DesktopKeyboardTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        field = ui::make<ui::TextField>(ui::Rect { 20, 100, 280, 40 });
        field->setDelegate(returns);
        rootView().addSubview(field);
    }
    void TearDown() override
    {
        ui::AlertView::removeAll();
        DesktopWindowTest::TearDown();
    }

    // The centre of the dialog's row with this title, on the screen.
    ui::Point rowOf(const ui::View& dialog, const std::string& title)
    {
        window->layoutIfNeeded();
        for (const auto& row : dialog.subviews())
            if (row->displayText() == title)
                return row->convertPointToView(row->bounds().center(), nullptr);
        ADD_FAILURE() << "no row " << title;
        return {};
    }

    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ReturnsAsked> returns = std::make_shared<ReturnsAsked>();
};

// A field being edited, then a prompt over it: what the keyboard types while
// the prompt shows goes nowhere, as on the phone, whose keyboard is down under
// an alert or a sheet; once the prompt is answered with a click the field takes typing again.
TEST_F(DesktopKeyboardTest, KeysTypeIntoNoFieldBehindAnAlertOrASheet)
{
    struct Prompt {
        const char* name;
        std::function<std::shared_ptr<ui::ButtonDialog>()> show;
        const char* answer;
    };
    const Prompt prompts[] = {
        { "an alert",
          [] {
              auto alert = ui::make<ui::AlertView>("提示", "请选择上课周数", nullptr, "确定");
              alert->show();
              return alert;
          },
          "确定" },
        { "an action sheet",
          [this] {
              auto sheet = ui::make<ui::ActionSheet>("", nullptr, "取消", "", std::vector<std::string> { "拍照" });
              sheet->showInView(window.get());
              return sheet;
          },
          "取消" },
    };
    for (const auto& prompt : prompts) {
        field->setText("");
        returns->asked = 0;
        click(field->center());
        ASSERT_TRUE(field->isEditing()) << prompt.name;
        send(sdlevents::textInput("abc"));
        ASSERT_EQ(field->text(), "abc") << prompt.name;

        const auto dialog = prompt.show();
        send(sdlevents::textInput("XYZ"));
        send(sdlevents::keyDown(SDLK_BACKSPACE));
        send(sdlevents::keyDown(SDLK_RETURN));
        EXPECT_EQ(field->text(), "abc") << prompt.name << ": the field behind it keeps its text";
        EXPECT_EQ(returns->asked, 0) << prompt.name;
        EXPECT_EQ(window->keyboardTarget(), nullptr) << prompt.name;

        advance(ui::ButtonDialog::kAppearHoldSeconds); // read before it is answered
        click(rowOf(*dialog, prompt.answer));
        EXPECT_FALSE(dialog->superview()) << prompt.name << " answered";
        send(sdlevents::textInput("d"));
        EXPECT_EQ(field->text(), "abcd") << prompt.name << ": typing goes on in the field";
        field->resignFirstResponder();
    }
}

} // namespace
