#pragma once
// What the phone's system shows when the app opens a link, shown in the
// desktop window. The phone asks before it calls a number ("tel:",
// "telprompt:": the number, 取消 and 呼叫) and leaves the app for a web or
// App Store address. The desktop does neither, so an alert names the number
// or the address with 取消 alone, and a person sees that the button did
// something (联系卖家, an App Store link, the update's download). Headless,
// links are only recorded (ui::Application::openedURLs).

namespace desktop {

// While one lives, every link the app opens shows its sheet.
class LinkSheets {
public:
    LinkSheets();
    ~LinkSheets();
    LinkSheets(const LinkSheets&) = delete;
    LinkSheets& operator=(const LinkSheets&) = delete;
};

} // namespace desktop
