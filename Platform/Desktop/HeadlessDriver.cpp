/*
 * Runs a script of text commands against the app's window: each line is a command name and an
 * argument, looked up in a table of handlers that the constructor fills with the built-ins and
 * registerCommand can extend. Commands move the main RunLoop's clock, send touches, type, report
 * the visible alert, the controller stack and the view tree, write PNG snapshots and audit the
 * screen. Taps and swipes first wait out screen transitions, and a tap whose touch does not reach
 * its target fails. A failing line writes its script line number and reason to the error stream
 * and ends the run.
 */
#include "Platform/Desktop/HeadlessDriver.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/ReplacedFiles.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/AppExit.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace desktop {

namespace {

// I/O is delivered between slices of this many clock seconds.
constexpr double kWaitSlice = 0.1;
// A swipe is a drag of this many moves, one frame apart.
constexpr int kSwipeMoves = 10;
// One frame of the main loop's clock; a swipe's moves are this far apart.
constexpr double kFrame = 1.0 / 60.0;
// The limit handed to each settle of the main loop's outstanding I/O.
constexpr double kIoTimeout = 10.0;
// How far inside the screen's edge a drag starts at the least.
constexpr double kEdge = 0.5;

// Strips spaces, tabs, CR and LF from both ends; an all-blank text gives an empty string.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Takes the whole text as one finite number or nothing: "1.5" gives 1.5, while "1.5s", an empty
// text, "inf" and "nan" give nullopt.
std::optional<double> parseNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

HeadlessDriver::HeadlessDriver(std::ostream& out, std::ostream& err)
    : m_out(out)
    , m_err(err)
{
    // An empty table means auditNow reports every finding.
    foundation::Settings::registerDefault("AUDIT_INTENDED", "");
    registerBuiltins();
}

void HeadlessDriver::registerCommand(const std::string& name, Handler handler)
{
    // A second command of the same name replaces the first, built-ins included.
    m_commands[name] = std::move(handler);
}

void HeadlessDriver::registerBuiltins()
{
    registerCommand("wait", [](HeadlessDriver& d, const std::string& arg) {
        auto seconds = parseNumber(arg);
        // Negative or non-numeric waits fail; a wait of zero still settles outstanding I/O twice.
        if (!seconds || *seconds < 0)
            return d.fail("wait needs a number of seconds, not \"" + arg + "\"");
        d.wait(*seconds);
        return true;
    });
    registerCommand("tap", [](HeadlessDriver& d, const std::string& arg) { return d.tap(arg); });
    registerCommand("swipe", [](HeadlessDriver& d, const std::string& arg) { return d.swipe(arg); });
    registerCommand("type", [](HeadlessDriver& d, const std::string& arg) { return d.type(arg); });
    registerCommand("return", [](HeadlessDriver& d, const std::string&) { return d.pressReturn(); });
    registerCommand("alert", [](HeadlessDriver& d, const std::string&) { return d.showAlert(); });
    registerCommand("tapalert", [](HeadlessDriver& d, const std::string& arg) { return d.tapAlert(arg); });
    registerCommand("stack", [](HeadlessDriver& d, const std::string&) { return d.showStack(); });
    registerCommand("dump", [](HeadlessDriver& d, const std::string&) { return d.dump(); });
    registerCommand("screenshot", [](HeadlessDriver& d, const std::string& arg) { return d.screenshot(arg); });
    registerCommand("audit", [](HeadlessDriver& d, const std::string& arg) { return d.audit(arg); });
}

// Runs lines in order and stops at the first that fails, returning 1, or when the app asks to
// exit, returning its status; a script that runs out returns 0.
int HeadlessDriver::run(std::istream& script)
{
    std::string line;
    while (std::getline(script, line)) {
        if (!runLine(line))
            return 1;
        // The app ended itself: the rest of the script has nothing to act on.
        if (const auto status = ui::AppExit::requested()) {
            m_out.flush();
            return *status;
        }
    }
    m_out.flush();
    return 0;
}

bool HeadlessDriver::runLine(const std::string& rawLine)
{
    ++m_lineNumber;
    std::string line = rawLine;
    // Scripts saved with CRLF endings read the same as LF ones.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::string trimmed = trim(line);
    // Blank lines and lines starting with # are skipped but still counted, so errors name the
    // script's own line.
    if (trimmed.empty() || trimmed.front() == '#')
        return true;
    const auto space = trimmed.find_first_of(" \t");
    // The name ends at the first space or tab: "tap  Log in" gives name tap and argument "Log in".
    const std::string name = trimmed.substr(0, space);
    // The argument keeps its inner spaces: texts are matched byte for byte.
    const std::string argument = space == std::string::npos ? std::string() : trim(trimmed.substr(space + 1));
    auto it = m_commands.find(name);
    if (it == m_commands.end())
        return fail("unknown command \"" + name + "\"");
    const bool ok = it->second(*this, argument);
    // Each command's output is flushed before the next line runs, so it lands before any later
    // error.
    m_out.flush();
    return ok;
}

ui::Window* HeadlessDriver::window() const
{
    if (ui::Window* key = ui::Window::keyWindow())
        return key;
    return ui::Window::firstWindow();
}

ui::Window* HeadlessDriver::requireWindow()
{
    ui::Window* w = window();
    if (!w)
        fail("no window is shown");
    else
        w->layoutIfNeeded(); // a command reads the screen as the next frame shows it
    return w;
}

// Flushes the output before writing "line N: message" to the error stream, so the two streams read
// in order; always returns false so handlers can return it directly.
bool HeadlessDriver::fail(const std::string& message)
{
    m_out.flush();
    m_err << "line " << m_lineNumber << ": " << message << std::endl;
    return false;
}

// Settles I/O, then advances the clock in slices of at most kWaitSlice, settling again whenever
// I/O is outstanding: a wait of 0.25 runs slices of 0.1, 0.1 and 0.05. What is left is recomputed
// from the clock after each slice, not subtracted.
void HeadlessDriver::wait(double seconds)
{
    auto& loop = foundation::RunLoop::main();
    loop.settle(kIoTimeout);
    const double target = loop.now() + seconds;
    for (double left = seconds; left > 0; left = target - loop.now()) {
        loop.advance(std::min(kWaitSlice, left));
        if (loop.outstandingIo() > 0)
            loop.settle(kIoTimeout);
    }
    loop.settle(kIoTimeout);
}

bool HeadlessDriver::tap(const std::string& argument)
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    if (argument.empty())
        return fail("tap needs a text, picture:NAME, tag:N or point:X,Y");
    // The target is looked for on the screen a person sees once it has stopped moving.
    if (!waitOutTransitions())
        return fail("tap " + argument + ": a screen transition still runs after "
                    + std::to_string(int(kTransitionWaitSeconds)) + " s");
    // An argument starting with point: names a spot, not a view; the rest goes to tapPoint.
    if (argument.rfind("point:", 0) == 0)
        return tapPoint(*w, argument.substr(6));
    std::string error;
    auto matches = parseViewName(argument, error);
    if (!matches)
        return fail(error);
    // The topmost visible match is tapped; only when there is none are segment titles tried.
    ui::View* target = topmostVisible(*w, *matches);
    std::optional<TapOutcome> outcome;
    if (target)
        outcome = tapView(*w, *target);
    else if (auto segment = topmostSegment(*w, argument)) // a segment's title is drawn by its control
        outcome = tapSegment(*w, *segment);
    else
        return fail("nothing visible shows \"" + argument + "\"");
    // The finger landed on what lies over the target (an alert, a sheet, a
    // dimmer), or on nothing that answers: the step did not do what it says.
    if (!outcome->reachedTarget)
        return fail("tap " + argument + ": the touch did not reach it: " + outcome->reason);
    return true;
}

bool HeadlessDriver::tapPoint(ui::Window& window, const std::string& coordinates)
{
    const auto comma = coordinates.find(',');
    // Both halves must parse: "120,40" gives (120, 40), while "120" with no comma leaves both
    // empty and fails below.
    const auto x = comma == std::string::npos ? std::nullopt : parseNumber(trim(coordinates.substr(0, comma)));
    const auto y = comma == std::string::npos ? std::nullopt : parseNumber(trim(coordinates.substr(comma + 1)));
    const ui::Size screen = ui::Screen::main().size;
    // Each coordinate must run from 0 up to but not including the screen's width or height.
    if (!x || !y || *x < 0 || *y < 0 || *x >= screen.width || *y >= screen.height)
        return fail("point:X,Y needs a point on the screen in points, not \"" + coordinates + "\"");
    // No view is named, so the tap must land on something that answers it, or the step is broken.
    const auto outcome = desktop::tapPoint(window, { *x, *y });
    if (!outcome.reachedTarget)
        return fail("the tap at (" + coordinates + ") does nothing: " + outcome.reason);
    return true;
}

bool HeadlessDriver::swipe(const std::string& argument)
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    std::istringstream words(argument);
    std::string direction, distanceText, extra;
    words >> direction >> distanceText >> extra;
    if (!extra.empty())
        return fail("swipe takes a direction and an optional distance");
    const ui::Size screen = ui::Screen::main().size;
    double dx = 0, dy = 0;
    if (direction == "left")
        dx = -1;
    else if (direction == "right")
        dx = 1;
    else if (direction == "up")
        dy = -1;
    else if (direction == "down")
        dy = 1;
    else
        return fail("swipe needs left, right, up or down, not \"" + direction + "\"");
    // With no distance given, the swipe runs the screen's full width or height.
    double distance = dx != 0 ? screen.width : screen.height;
    if (!distanceText.empty()) {
        auto points = parseNumber(distanceText);
        if (!points || *points <= 0)
            return fail("swipe distance must be a positive number of points");
        distance = *points;
    }
    const ui::Point centre { screen.width / 2, screen.height / 2 };
    // The finger lands on the screen; its path may run past the edge, as a real one can.
    const ui::Point start { std::clamp(centre.x - dx * distance / 2, kEdge, screen.width - kEdge),
                            std::clamp(centre.y - dy * distance / 2, kEdge, screen.height - kEdge) };
    // A drag that starts while a screen slides in would touch nothing.
    if (!waitOutTransitions())
        return fail("swipe: a screen transition still runs after " + std::to_string(int(kTransitionWaitSeconds)) + " s");
    // The scroll view is looked for under the screen's centre, walking up from the view hit there,
    // not under the start point.
    ui::View* under = w->hitTest(centre);
    while (under && !dynamic_cast<ui::ScrollView*>(under))
        under = under->superview();
    if (!under)
        return fail("no scroll view under the screen's centre");
    auto& loop = foundation::RunLoop::main();
    w->sendTouch(ui::Touch::Phase::Began, start);
    // Each move covers a tenth of the path after one frame of clock time; the Ended touch lands at
    // the path's full end.
    for (int i = 1; i <= kSwipeMoves; ++i) {
        loop.advance(kFrame);
        const double f = static_cast<double>(i) / kSwipeMoves;
        w->sendTouch(ui::Touch::Phase::Moved, { start.x + dx * distance * f, start.y + dy * distance * f });
    }
    w->sendTouch(ui::Touch::Phase::Ended, { start.x + dx * distance, start.y + dy * distance });
    // The release settles on the clock; its deceleration callbacks come before the next command.
    loop.advance(ui::ScrollView::kDecelerationDuration);
    return true;
}

bool HeadlessDriver::type(const std::string& argument)
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    if (!typeText(*w, argument))
        return fail("nothing takes typing: no text field is being edited, or an alert or sheet shows");
    return true;
}

bool HeadlessDriver::pressReturn()
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    if (!desktop::pressReturn(*w))
        return fail("nothing takes the return key: no text field is being edited, or an alert or sheet shows");
    return true;
}

bool HeadlessDriver::showAlert()
{
    auto alert = ui::AlertView::visible();
    if (!alert) {
        // No alert is not a failure: the command only reports.
        m_out << "no alert\n";
        return true;
    }
    // Prints title and message, then every button title in brackets on one line.
    m_out << "title: " << alert->title() << "\n";
    m_out << "message: " << alert->message() << "\n";
    m_out << "buttons:";
    for (const auto& title : alert->buttonTitles())
        m_out << " [" << title << "]";
    m_out << "\n";
    return true;
}

bool HeadlessDriver::tapAlert(const std::string& argument)
{
    std::string error;
    if (!tapAlertButton(argument, error))
        return fail(error);
    return true;
}

bool HeadlessDriver::showStack()
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    // One class name per line, in the order controllerStack gives.
    for (const auto& controller : w->controllerStack())
        m_out << controller->className() << "\n";
    return true;
}

bool HeadlessDriver::dump()
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    dumpTree(*w, m_out);
    return true;
}

bool HeadlessDriver::screenshot(const std::string& argument)
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    if (argument.empty())
        return fail("screenshot needs a file name");
    // The data folder takes only the files the app itself replaces there,
    // each of which its start-up knows how to clean up after.
    if (!foundation::ReplacedFiles::mayReplace(argument)) {
        std::string why = "could not write \"" + argument + "\": it lies in the data folder ";
        why.append(foundation::Paths::dataDir().string()).append(", where the app writes only its own files; name a path outside it");
        return fail(why);
    }
    // The PNG is written at the main screen's scale.
    if (!render::snapshotPng(*w, argument, ui::Screen::main().scale))
        return fail("could not write \"" + argument + "\"");
    // With at-screenshots on, each screenshot also audits the screen and fails on any finding.
    return !m_auditScreenshots || auditNow(" (screenshot " + argument + ")");
}

bool HeadlessDriver::audit(const std::string& argument)
{
    if (argument == "at-screenshots") {
        // Stays on for the rest of the run; nothing turns it off.
        m_auditScreenshots = true;
        return true;
    }
    if (!argument.empty())
        return fail("audit takes nothing or at-screenshots, not \"" + argument + "\"");
    return auditNow("");
}

bool HeadlessDriver::auditNow(const std::string& where)
{
    ui::Window* w = requireWindow();
    if (!w)
        return false;
    IntendedFindings intended;
    // The AUDIT_INTENDED setting lists findings to expect; an unreadable table fails the audit
    // before the screen is checked.
    if (const std::string table = foundation::Settings::get("AUDIT_INTENDED"); !table.empty()) {
        std::string error;
        intended = IntendedFindings::read(table, error);
        if (!error.empty())
            return fail("audit: " + error);
    }
    // Findings listed in the table are dropped; each remaining one is printed, then the step fails
    // with their count, such as "audit: 2 findings on the screen (screenshot a.png)".
    const auto findings = intended.without(desktop::auditScreen(*w));
    for (const auto& finding : findings)
        m_out << "audit: " << finding.line() << "\n";
    if (!findings.empty())
        return fail("audit: " + std::to_string(findings.size()) + (findings.size() == 1 ? " finding" : " findings")
                    + " on the screen" + where);
    return true;
}

} // namespace desktop
