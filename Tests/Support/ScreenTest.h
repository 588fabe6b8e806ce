#pragma once
// ServerTest with a screen on show: the shell the app builds (a navigation
// controller at the centre of a right drawer, in the key window), nothing left
// of the platform's singletons from another test, and a finger: taps go
// through the window's hit test, as the script driver's do, so a view laid
// over a button or a disabled button makes the tap fail the test.

#include "Tests/Support/ServerTest.h"

#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Views/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ScreenTest : public ServerTest {
protected:
    static constexpr double kRightDrawerWidth = 280;

    void SetUp() override;
    void TearDown() override;

    // Builds the shell around centre and shows it; side is the right drawer
    // (an empty page when null). Lays out and runs what is due. The shell is
    // the app's: the drawer in a navigation whose bar is hidden (the side
    // menu pushes there), and the centre's bar opaque, as the home screen
    // leaves it.
    void showShell(std::shared_ptr<ui::ViewController> centre, std::shared_ptr<ui::ViewController> side = nullptr);

    // Pushes screen on the shell's navigation (the shell with an empty page
    // first when none shows), finishes the push and settles the loads the
    // screen started as it appeared: an answer the test scripts next is for
    // the screen's next request, not its first.
    void push(const std::shared_ptr<ui::ViewController>& screen);
    // Waits until no load is outstanding and their replies have been
    // handled; fails the test when they do not end (the bound only guards
    // against a hang).
    void settleLoads();

    // Taps the topmost visible view that shows this text (byte for byte), or
    // this picture, at its centre. Fails the test when nothing visible shows
    // it or when the touch does not reach it (covered, disabled); returns
    // whether it did. A segment of a segmented control is found by its title.
    // Every tap first waits out a running push, pop, presentation or
    // dismissal on the ManualClock, as the script driver's does.
    bool tap(const std::string& text);
    bool tapPicture(const std::string& name);
    bool tapTag(int tag);
    bool tapView(ui::View& view);
    bool tapView(ui::View* view); // fails the test when there is no view
    // Taps the view at a point of its own other than its centre (the margin
    // of a row around the button it holds, say).
    bool tapView(ui::View& view, ui::Point at);
    // Types into the view being edited; fails the test when nothing is.
    void type(const std::string& text);
    void pressReturn();

    // "title|message|button|..." of the alert shown now, or "" when none.
    static std::string visibleAlert();
    // Taps the visible alert's button; fails the test when there is none.
    bool tapAlert(const std::string& title);

    // Answers the photo picker on show through its cells and its "完成", or
    // its "取消", by taps (desktop::pickPhotos); fails the test when it cannot.
    bool pickPhotos(const std::vector<std::string>& names);
    bool cancelPhotoPick();
    // Turns the picker's wheel to the row by taps on its rows (desktop::pickRow).
    bool pickRow(ui::PickerView& picker, int row, int component = 0);

    // Audits the screen on show (Platform/Desktop/ScreenAudit.h) and fails the
    // test with each finding that the table of intended ones
    // (Tests/App/intended-audit-findings.txt) does not hold.
    void expectNoAuditFindings();

    // The controller on top: the last of the window's controller stack
    // (navigation tops, open drawers, child pop-ups, presented screens).
    std::shared_ptr<ui::ViewController> topController() const;

    ui::Window& window() const { return *m_window; }
    const std::shared_ptr<ui::NavigationController>& navigation() const { return m_navigation; }
    const std::shared_ptr<ui::DrawerController>& drawer() const { return m_drawer; }
    // The navigation around the drawer, where the side menu's screens go.
    const std::shared_ptr<ui::NavigationController>& rootNavigation() const { return m_root; }

private:
    bool tapMatching(const std::string& what, const std::function<bool(const ui::View&)>& matches);
    bool tapViewAt(ui::View& view, std::optional<ui::Point> at);
    static void resetPlatform();

    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<ui::NavigationController> m_navigation;
    std::shared_ptr<ui::DrawerController> m_drawer;
    std::shared_ptr<ui::NavigationController> m_root;
};

} // namespace testsupport
