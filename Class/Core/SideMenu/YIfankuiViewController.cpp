/*
 * Shows a feedback form laid out at fixed positions: a bordered text view, a counter and a submit
 * button. Each edit calls textViewDidChange, which weighs the text with weightedLength and shows
 * what is left of _wordLimit. sendMessage posts the text with the stored student fields, and
 * m_sending blocks further posts until adviceDidReply clears it. A confirmed reply shows an alert
 * whose button pops the screen through clickedButtonAtIndex.
 */
#include "Class/Core/SideMenu/YIfankuiViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/NavigationController.h"

namespace {

// One code point from UTF-8 at i (advancing i); invalid bytes read as U+FFFD.
char32_t nextCodePoint(const std::string& text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // The lead byte gives the number of continuation bytes; a lone continuation byte (0x80 to
    // 0xBF) has none and reads as U+FFFD.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    // Keeps 5, 4 or 3 payload bits of the lead byte. For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) |
    // 0x29 = 0xE9.
    char32_t point = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A cut-off sequence stops here without consuming the bad byte, so the next call reads
        // that byte as a lead.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return point;
}

// White space and line breaks as the platform's trimming set has them.
bool isBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace

float YIfankuiViewController::weightedLength(const std::string& text)
{
    std::u32string points;
    for (size_t i = 0; i < text.size();)
        points.push_back(nextCodePoint(text, i));
    // Trims the decoded code points, so multi-byte blanks such as U+3000 are removed too; an empty
    // or all-blank text leaves first == last and weighs 0.
    size_t first = 0, last = points.size();
    while (first < last && isBlank(points[first]))
        ++first;
    while (last > first && isBlank(points[last - 1]))
        --last;
    float count = 0;
    for (size_t k = first; k < last; ++k) {
        const char32_t c = points[k];
        // For "  Hi 你好\n", H, i and the inner space weigh 0.5 each and the two ideographs 1.0
        // each, so 3.5.
        if (c < 128)
            count += 0.5f;
        else
            count += c >= 0x10000 ? 2.0f : 1.0f; // a surrogate pair is two units
    }
    return count;
}

void YIfankuiViewController::screenDidLoad()
{
    navbar::setBackAndTitleInOneView(*this, "意见反馈", &ScreenBack::back);
    auto root = view();
    root->setBackgroundColor(ui::Color::white());
    const double width = root->bounds().size.width;
    const auto theme = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);

    auto prompt = ui::make<ui::Label>(ui::Rect { 10, 70, 200, 30 });
    prompt->setText("请输入您的建议");
    prompt->setFont(ui::Font::systemFont(15));
    prompt->setTextAlignment(ui::TextAlignment::Left);
    root->addSubview(prompt);

    FKtextView = ui::make<ui::TextView>(ui::Rect { 10, 100, width - 20, 200 });
    FKtextView->layer().setCornerRadius(3);
    FKtextView->layer().setBorderWidth(0.5);
    FKtextView->layer().setBorderColor(theme);
    FKtextView->setDelegate(this);
    root->addSubview(FKtextView);

    numLabel = ui::make<ui::Label>(ui::Rect { 280, 300, 40, 20 });
    numLabel->setFont(ui::Font::systemFont(13));
    numLabel->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(numLabel);

    m_submit = ui::make<ui::Button>(ui::Rect { 100, 350, 120, 30 });
    m_submit->setTitle("提交");
    m_submit->setTitleColor(ui::Color::white());
    m_submit->setBackgroundColor(theme);
    m_submit->addTarget(this, &YIfankuiViewController::sendMessage, ui::ControlEvents::TouchUpInside);
    root->addSubview(m_submit);

    // A touch outside the controls hides the keyboard.
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // Otherwise the recognizer takes the tap, and the button and text view under it miss their
    // touches.
    tap->setCancelsTouchesInView(false);
    tap->addTarget(this, &YIfankuiViewController::hideKeyboard);
    root->addGestureRecognizer(tap);
}

void YIfankuiViewController::hideKeyboard()
{
    view()->endEditing(true);
}

void YIfankuiViewController::textViewDidChange(ui::TextView& /*textView*/)
{
    updateWordCount();
}

void YIfankuiViewController::updateWordCount()
{
    _count = weightedLength(FKtextView->text());
    // Shows the limit minus the weight, truncated toward zero: "a" leaves 199.5, shown as "199"; a
    // weight of 200.5 leaves -0.5, shown as "0".
    if (_count == 0)
        numLabel->setText(std::to_string(_wordLimit));
    else
        numLabel->setText(std::to_string(static_cast<int>(static_cast<float>(_wordLimit) - _count)));
}

void YIfankuiViewController::sendMessage()
{
    // Ends editing first, so the keyboard closes even when the post is refused below.
    FKtextView->endEditing(true);
    if (m_sending)
        return;
    // The untrimmed text: blanks alone are sent.
    if (FKtextView->text().empty()) {
        AlertText { "温馨提示", "您还没有输入内容哦!!" }.show();
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    // Set before posting, so a tap before the reply arrives returns early.
    m_sending = true;
    ApiRequest::post({ .path = "Organization/saveAdvise",
                       .fields = { { "school_id", StudentProfile::schoolId("-1") },
                                   { "city_id", "229" },
                                   { "student_id", defaults.stringForKey("id") },
                                   { "student_name", defaults.stringForKey("name") },
                                   { "moble", defaults.stringForKey("mobile") },
                                   { "content", FKtextView->text() } },
                       .signs = { "school_id", "city_id", "student_id", "student_name", "moble", "content" } },
                     *this, &YIfankuiViewController::adviceDidReply);
}

void YIfankuiViewController::adviceDidReply(const ApiReply& reply)
{
    // Cleared before any check, so a failed or rejected reply still lets the user send again.
    m_sending = false;
    if (!reply.check()) {
        // The error's own text carries no address, field or content.
        if (reply.isFailure())
            foundation::log("error=" + reply.result.error);
        return;
    }
    // Only an object with error 0 confirms; other replies that pass check show nothing.
    if (reply.isObject() && reply.error() == 0)
        ui::make<ui::AlertView>("成功", "您的建议已经提交成功", this, "确定")->show();
}

void YIfankuiViewController::clickedButtonAtIndex(ui::AlertView& /*alertView*/, int /*buttonIndex*/)
{
    auto navigation = navigationController();
    // Pops only while this screen is on top, so a tap after another screen was pushed leaves that
    // screen in place.
    if (navigation && navigation->topViewController().get() == this)
        navigation->popViewController(true);
}
