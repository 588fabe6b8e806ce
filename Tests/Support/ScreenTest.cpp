/*
 * Builds the app's shell in a key window and acts on it the way a person would. Every tap, typing,
 * alert and picker action goes through a desktop helper on the window, and each failure is
 * reported with ADD_FAILURE, so a test carries on after a tap that missed. SetUp and TearDown wrap
 * ServerTest's and reset the platform singletons on both sides. Taps look for their target only
 * once transitions have ended. Failures name the view and the reason the touch stopped, plus any
 * alert on show.
 */
#include "Tests/Support/ScreenTest.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Services/AdvertisingClient.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"

namespace testsupport {

void ScreenTest::resetPlatform()
{
    // Editing ends before the singletons are reset, so no field is left holding the keyboard.
    if (auto editing = ui::View::currentFirstResponder())
        editing->resignFirstResponder();
    ui::AlertView::removeAll();
    ui::Application::shared().reset();
    services::AdvertisingClient::shared().reset();
    services::SharingClient::shared().reset();
}

void ScreenTest::SetUp()
{
    ServerTest::SetUp();
    resetPlatform();
}

void ScreenTest::TearDown()
{
    // Replies still in flight land while the screens they belong to are up.
    testsupport::settle();
    // The shell is released outer first: the window that holds m_root, then the drawer and the
    // centre navigation. ServerTest's teardown comes last, so the server is still there while the
    // screens go.
    resetPlatform();
    m_window.reset();
    m_root.reset();
    m_drawer.reset();
    m_navigation.reset();
    ServerTest::TearDown();
}

void ScreenTest::showShell(std::shared_ptr<ui::ViewController> centre, std::shared_ptr<ui::ViewController> side)
{
    m_navigation = std::make_shared<ui::NavigationController>(std::move(centre));
    // The app's home screen, at the root of this navigation, makes the bar
    // opaque when it loads, so every screen pushed above it starts below the
    // bar; a stand-in root leaves the bar as the app shows it.
    m_navigation->navigationBar().setTranslucent(false);
    // A null side gets an empty controller, so the drawer always has a right side.
    m_drawer = std::make_shared<ui::DrawerController>(m_navigation, side ? std::move(side)
                                                                         : std::make_shared<ui::ViewController>());
    m_drawer->setMaximumRightDrawerWidth(kRightDrawerWidth);
    m_drawer->setOpenDrawerGestureModeMask(ui::OpenDrawerGesture::All);
    m_drawer->setCloseDrawerGestureModeMask(ui::CloseDrawerGesture::All);
    // As in the app, the drawer sits in a navigation of its own with the bar
    // hidden: what the side menu pushes goes over the whole drawer.
    m_root = std::make_shared<ui::NavigationController>(m_drawer);
    m_root->setNavigationBarHidden(true);
    m_window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    m_window->setRootViewController(m_root);
    m_window->makeKeyAndVisible();
    // Runs what is due now without moving the clock.
    loop().advance(0);
}

void ScreenTest::push(const std::shared_ptr<ui::ViewController>& screen)
{
    // A push with no shell first builds one around an empty page.
    if (!m_navigation)
        showShell(std::make_shared<ui::ViewController>());
    m_navigation->pushViewController(screen, false);
    // The push is finished first, so the screen has appeared and started its loads before they are
    // settled.
    m_navigation->finishPendingTransition();
    settleLoads();
}

void ScreenTest::settleLoads()
{
    // settle gives false only when the hang guard runs out.
    EXPECT_TRUE(testsupport::settle()) << "the loads the screens started did not end";
}

bool ScreenTest::tapMatching(const std::string& what, const std::function<bool(const ui::View&)>& matches)
{
    if (!m_window) {
        ADD_FAILURE() << "tap " << what << ": no screen is shown (call showShell first)";
        return false;
    }
    // Looked for on the screen a person sees once it has stopped moving.
    if (!desktop::waitOutTransitions()) {
        ADD_FAILURE() << "tap " << what << ": a screen transition still runs";
        return false;
    }
    // This finds the match but does not hit-test it; tapView checks whether a touch at that point
    // reaches it.
    ui::View* target = desktop::topmostVisible(*m_window, matches);
    if (!target) {
        ADD_FAILURE() << "tap " << what << ": nothing visible shows it";
        return false;
    }
    return tapView(*target);
}

bool ScreenTest::tap(const std::string& text)
{
    // A segment's title is drawn by its control, not shown by a view of its own.
    if (m_window && desktop::waitOutTransitions() && !desktop::topmostVisible(*m_window, desktop::showsText(text))) {
        if (auto segment = desktop::topmostSegment(*m_window, text)) {
            const auto outcome = desktop::tapSegment(*m_window, *segment);
            if (!outcome.reachedTarget)
                ADD_FAILURE() << "tap segment \"" << text << "\": the touch did not reach it: " << outcome.reason;
            return outcome.reachedTarget;
        }
    }
    return tapMatching("\"" + text + "\"", desktop::showsText(text));
}

bool ScreenTest::tapPicture(const std::string& name)
{
    return tapMatching("picture:" + name, desktop::showsPicture(name));
}

bool ScreenTest::tapTag(int tag)
{
    // The tag goes into the failure's label, e.g. "tag:7".
    return tapMatching("tag:" + std::to_string(tag), [tag](const ui::View& view) { return view.tag() == tag; });
}

bool ScreenTest::tapView(ui::View* view)
{
    if (!view) {
        ADD_FAILURE() << "tap: nothing to tap";
        return false;
    }
    return tapView(*view);
}

bool ScreenTest::tapView(ui::View& view)
{
    // No point: the tap lands at the view's centre.
    return tapViewAt(view, std::nullopt);
}

bool ScreenTest::tapView(ui::View& view, ui::Point at)
{
    return tapViewAt(view, at);
}

bool ScreenTest::tapViewAt(ui::View& view, std::optional<ui::Point> at)
{
    // The view's own window is used, not m_window, so a view in another window can be tapped too.
    ui::Window* window = view.window();
    if (!window) {
        ADD_FAILURE() << "tap " << desktop::describe(view) << ": it is in no window";
        return false;
    }
    const auto outcome = desktop::tapView(*window, view, at);
    if (!outcome.reachedTarget) {
        // A shown alert often explains a blocked touch, so its text goes into the failure.
        const std::string alert = visibleAlert();
        ADD_FAILURE() << "tap " << desktop::describe(view) << " \"" << view.displayText()
                      << "\": the touch did not reach it: " << outcome.reason
                      << (alert.empty() ? "" : " (the alert shown: " + alert + ")");
    }
    return outcome.reachedTarget;
}

void ScreenTest::type(const std::string& text)
{
    // With no window, typeText is never called.
    if (!m_window || !desktop::typeText(*m_window, text))
        ADD_FAILURE() << "type \"" << text << "\": no text field is being edited, or an alert or sheet shows";
}

void ScreenTest::pressReturn()
{
    if (!m_window || !desktop::pressReturn(*m_window))
        ADD_FAILURE() << "return: no text field is being edited, or an alert or sheet shows";
}

std::string ScreenTest::visibleAlert()
{
    auto alert = ui::AlertView::visible();
    if (!alert)
        return "";
    // Title, message, then every button title in order, e.g. "提示|网络不给力|取消|确定".
    std::string text = alert->title() + "|" + alert->message();
    for (const auto& button : alert->buttonTitles())
        text += "|" + button;
    return text;
}

bool ScreenTest::tapAlert(const std::string& title)
{
    std::string error;
    // tapAlertButton fills error with the reason, such as no alert on show or no button with that
    // title.
    if (!desktop::tapAlertButton(title, error)) {
        ADD_FAILURE() << "tap the alert's \"" << title << "\": " << error;
        return false;
    }
    return true;
}

bool ScreenTest::pickPhotos(const std::vector<std::string>& names)
{
    std::string error;
    // With no window, pickPhotos is not called and error stays empty, so the failure says "no
    // screen is shown" instead.
    const bool picked = m_window && desktop::pickPhotos(*m_window, names, error);
    if (!picked)
        ADD_FAILURE() << "pick: " << (m_window ? error : "no screen is shown");
    return picked;
}

bool ScreenTest::cancelPhotoPick()
{
    std::string error;
    const bool cancelled = m_window && desktop::cancelPhotoPick(*m_window, error);
    if (!cancelled)
        ADD_FAILURE() << "cancel the pick: " << (m_window ? error : "no screen is shown");
    return cancelled;
}

bool ScreenTest::pickRow(ui::PickerView& picker, int row, int component)
{
    std::string error;
    ui::Window* window = picker.window();
    // The picker's own window is used, so a picker that is in no window fails the test without a
    // call.
    const bool picked = window && desktop::pickRow(*window, picker, row, component, error);
    if (!picked)
        ADD_FAILURE() << "pick row " << row << ": " << (window ? error : "the picker is in no window");
    return picked;
}

void ScreenTest::expectNoAuditFindings()
{
    if (!m_window) {
        ADD_FAILURE() << "audit: no screen is shown (call showShell first)";
        return;
    }
    std::string error;
    // A read error fails the test, but the audit still runs against whatever findings were read.
    const auto intended = desktop::IntendedFindings::read(VELMORA_INTENDED_AUDIT_FINDINGS, error);
    EXPECT_TRUE(error.empty()) << error;
    // without() drops the findings the table holds, and each one left fails the test separately.
    for (const auto& finding : intended.without(desktop::auditScreen(*m_window)))
        ADD_FAILURE() << "audit: " << finding.line();
}

std::shared_ptr<ui::ViewController> ScreenTest::topController() const
{
    if (!m_window)
        return nullptr;
    const auto stack = m_window->controllerStack();
    // The last entry is the topmost; an empty stack gives nullptr.
    return stack.empty() ? nullptr : stack.back();
}

} // namespace testsupport
