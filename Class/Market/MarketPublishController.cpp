/*
 * Builds the publish form from a layout registered under the class's name, styles it, and runs one
 * picker that serves both the category and the condition fields. The layout closure runs with the
 * controller as owner and fills its outlets, so loadView must come before screenDidLoad, which
 * uses every outlet. m_editText records which picker field is being edited; the picker's row
 * count, titles and its done button all read it. Each begin-editing shift is undone by a matching
 * shift at end of editing, so the form returns to where it started.
 */
#include "Class/Market/MarketPublishController.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/Retain.h"
#include "Class/Market/MarketLists.h"

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/Window.h"

namespace {

// Every text field of the form is a KXTextField with only a frame and a placeholder; other
// settings are made by the caller.
std::shared_ptr<KXTextField> makeField(const ui::Rect& frame, const char* placeholder)
{
    auto field = ui::make<KXTextField>(frame);
    field->setPlaceholder(placeholder);
    return field;
}

// The screen's layout: the photo button beside the name, category and
// condition side by side, the price, the details and the commit button.
const bool layoutRegistered = [] {
    // The registry calls this closure with the loading controller as owner and takes the returned
    // root as the screen's view.
    ui::LayoutRegistry::registerLayout("MarketPublishController", [](ui::ViewController* owner) {
        // The layout is as wide as the screen.
        const double width = ui::Screen::main().size.width;
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, width, 504 });
        // The hint lies under the button, which shows nothing until a photo is
        // picked; the picked photo takes its place.
        auto hint = ui::make<ui::Label>(ui::Rect { 10, 10, 80, 80 });
        hint->setText(MarketPublishController::kPhotoHint);
        hint->setTextColor(ui::Color::gray());
        hint->setFont(ui::Font::systemFont(13));
        hint->setTextAlignment(ui::TextAlignment::Center);
        hint->setBackgroundColor(ui::Color::white());
        auto photo = ui::make<ui::Button>(ui::Rect { 10, 10, 80, 80 });
        auto name = makeField({ 100, 10, 210, 36 }, "名称");
        auto category = makeField({ 100, 54, 100, 36 }, "分类");
        auto oldNew = makeField({ 210, 54, 100, 36 }, "新旧");
        auto price = makeField({ 10, 100, 300, 36 }, "价格");
        // The price takes digits and a decimal point only.
        price->setKeyboardType(ui::KeyboardType::DecimalPad);
        auto detail = ui::make<ui::TextView>(ui::Rect { 10, 146, 300, 100 });
        detail->setFont(ui::Font::systemFont(14));
        auto commit = ui::make<ui::Button>(ui::Rect { 10, 262, 300, 44 });
        commit->setTitle("发布");
        // Subviews stack in this order, so the photo button covers the hint and a picked photo
        // hides it.
        for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { hint, photo, name, category, oldNew, price, detail, commit })
            root->addSubview(std::move(view));
        // Only an owner of this class gets its outlets and the two button actions; any other owner
        // gets the bare views.
        if (auto* screen = dynamic_cast<MarketPublishController*>(owner)) {
            screen->photoButton = photo;
            screen->photoHint = hint;
            screen->productName = name;
            screen->category = category;
            screen->oldNew = oldNew;
            screen->price = price;
            screen->detail = detail;
            screen->commit = commit;
            photo->addTarget(screen, &MarketPublishController::photoAction, ui::ControlEvents::TouchUpInside);
            commit->addTarget(screen, &MarketPublishController::commitDatas, ui::ControlEvents::TouchUpInside);
        }
        return root;
    });
    return true;
}();

} // namespace

// Naming the flag here makes use of the registration that ran while this file was statically
// initialized.
void MarketPublishController::loadView()
{
    (void)layoutRegistered;
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

// The category, condition and price fields and the detail view report to this controller, which
// moves the form and feeds the picker from those calls.
void MarketPublishController::screenDidLoad()
{
    MarketLists::keepClearOfBars(*this);
    view()->setBackgroundPattern(media::Image::named("publish_bg"));
    for (const auto& field : { category, oldNew, price })
        field->setDelegate(this);
    detail->setDelegate(this);
    // The picker is built after the outlets are set, because it becomes the input view of the
    // category and condition fields.
    buildPicker();
    styleForm();
    m_hud = MarketLists::addHUD(*view());
    // The tap ends editing anywhere on the form, and shouldReceiveTouch keeps it away from the
    // controls and the text view.
    auto tap = std::make_shared<ui::TapGestureRecognizer>(this, &MarketPublishController::endEditing);
    tap->setDelegate(this);
    view()->addGestureRecognizer(tap);
    m_config = MarketPublishConfig::read();
}

// One picker and one accessory bar serve both fields; which list it shows depends on m_editText,
// not on a second picker.
void MarketPublishController::buildPicker()
{
    m_picker = ui::make<ui::PickerView>();
    m_picker->setShowsSelectionIndicator(true);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);

    auto bar = ui::make<ui::NavigationBar>();
    bar->setFrame({ 0, 0, ui::Screen::main().size.width, 44 });
    bar->setBarTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    bar->setTintColor(ui::Color::white());
    auto item = std::make_shared<ui::NavigationItem>();
    auto cancel = std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Bordered, nullptr);
    cancel->setTarget(retain(*this), &MarketPublishController::pickerCancel);
    auto done = std::make_shared<ui::BarButtonItem>("确定", ui::BarButtonItemStyle::Plain, nullptr);
    done->setTarget(retain(*this), &MarketPublishController::pickerDone);
    item->setLeftBarButtonItem(cancel);
    item->setRightBarButtonItem(done);
    bar->setItems({ item });
    m_pickerAccessory = bar;

    for (const auto& field : { category, oldNew }) {
        field->setInputView(m_picker);
        field->setInputAccessoryView(m_pickerAccessory);
    }
}

// The commit button gets a red background that darkens while pressed, with corners rounded to 4
// and clipped.
void MarketPublishController::styleForm()
{
    commit->setTitleColor(ui::Color::white());
    commit->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(227, 64, 71)), ui::ControlState::Normal);
    commit->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(143, 0, 7)), ui::ControlState::Highlighted);
    commit->layer().setCornerRadius(4);
    commit->layer().setMasksToBounds(true);
    commit->setClipsToBounds(true);
    detail->layer().setBorderWidth(1);
    detail->layer().setBorderColor(ui::Color::white(0.1, 0.2));
}

// The detail view is also told to resign by name, in addition to the view-wide endEditing call.
void MarketPublishController::endEditing()
{
    view()->endEditing(true);
    detail->resignFirstResponder();
}

// Walks from the touched view up to the form, refusing the tap when any view on the way is a
// control or a text view. A touch on a label inside the commit button reaches the button, a
// Control, and returns false; a touch on the bare form makes hitTest return the form itself, the
// loop never runs, and the tap is taken.
bool MarketPublishController::shouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch)
{
    auto form = view();
    for (auto* touched = form->hitTest(ui::locationInView(touch, form.get())); touched && touched != form.get();
         touched = touched->superview()) {
        if (dynamic_cast<ui::Control*>(touched) || dynamic_cast<ui::TextView*>(touched))
            return false;
    }
    return true;
}

// m_editText is set only for the two picker fields; the price field makes it null, so the picker
// has zero rows. The reload makes the picker show the list of the field that was just entered.
void MarketPublishController::textFieldDidBeginEditing(ui::TextField& textField)
{
    const bool picks = &textField == category.get() || &textField == oldNew.get();
    m_editText = picks ? &textField : nullptr;
    m_picker->reloadAllComponents();
    // On a screen of any height other than 568, for example 480, the price field moves the form up
    // by 60.
    if (&textField == price.get() && ui::Screen::main().bounds().height() != kTallScreenHeight)
        shiftView(kPriceShift);
}

// The same height test as at the start of editing, so the form moves back down by exactly the
// amount it moved up.
void MarketPublishController::textFieldDidEndEditing(ui::TextField& textField)
{
    if (&textField == price.get() && ui::Screen::main().bounds().height() != kTallScreenHeight)
        shiftView(-kPriceShift);
}

bool MarketPublishController::shouldChangeCharactersInRange(ui::TextField& textField, ui::Range, const std::string&)
{
    // The category and the condition come from the picker only: they have no keyboard.
    return &textField != category.get() && &textField != oldNew.get();
}

bool MarketPublishController::textFieldShouldReturn(ui::TextField& textField)
{
    textField.resignFirstResponder();
    return true;
}

void MarketPublishController::textViewDidBeginEditing(ui::TextView&)
{
    shiftView(kDetailShift);
}

void MarketPublishController::textViewDidEndEditing(ui::TextView&)
{
    shiftView(-kDetailShift);
}

// A positive value moves the form up because it is subtracted from the frame's y origin. The frame
// is read inside the animation, so shifts build on the form's current position.
void MarketPublishController::shiftView(double up)
{
    auto form = view();
    ui::View::animate(kShiftDuration, [&] {
        auto frame = form->frame();
        frame.origin.y -= up;
        form->setFrame(frame);
    });
}

// This gives 8 rows for the category, 7 for the condition and 0 when no picker field is being
// edited.
int MarketPublishController::pickerRowCount() const
{
    if (m_editText == category.get())
        return static_cast<int>(categorys.size());
    if (m_editText == oldNew.get())
        return static_cast<int>(olds.size());
    return 0;
}

int MarketPublishController::numberOfComponentsInPickerView(ui::PickerView&)
{
    return 1;
}

int MarketPublishController::numberOfRowsInComponent(ui::PickerView&, int)
{
    return pickerRowCount();
}

// A row outside the current list gives an empty title. For example, row 7 while the condition list
// of 7 rows is shown returns "".
std::string MarketPublishController::titleForRow(ui::PickerView&, int row, int)
{
    if (row < 0 || row >= pickerRowCount())
        return {};
    return m_editText == category.get() ? categorys[static_cast<size_t>(row)] : olds[static_cast<size_t>(row)];
}

// Resigning does not clear m_editText, so the field can still be written after it gives up the
// keyboard. When the picker has no valid selection, the row check leaves the field's text
// unchanged.
void MarketPublishController::pickerDone()
{
    auto* field = m_editText;
    if (!field)
        return;
    field->resignFirstResponder();
    const int row = m_picker->selectedRowInComponent(0);
    if (row >= 0 && row < pickerRowCount())
        field->setText(titleForRow(*m_picker, row, 0));
}

// Cancel closes the picker and leaves the field with the text it had before.
void MarketPublishController::pickerCancel()
{
    if (m_editText)
        m_editText->resignFirstResponder();
}
