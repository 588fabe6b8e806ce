#pragma once
// Drives the app from a script on a ManualClock: one command per line, blank
// lines and lines starting with "#" skipped. A command that is unknown or
// cannot do what it says stops the script with a message on the error stream.
// Commands: wait S, tap TEXT | picture:NAME | tag:N | point:X,Y (TEXT also names a
// segment of a segmented control by its title; a named target that the touch
// does not reach, covered by an alert, a sheet or a dimmer, or disabled, fails
// the step; tap and swipe first wait out a running screen transition on the
// clock), swipe left|right|up|down [POINTS], type TEXT, return, alert, tapalert TEXT, stack, dump,
// screenshot FILE (anywhere but in the data folder, which takes only the
// app's own files: there it fails saying so), audit (the screen audit of ScreenAudit.h: prints each
// finding that the table of intended ones, the file the setting
// AUDIT_INTENDED names, does not hold, and fails when there is one), audit
// at-screenshots (from then on every screenshot is audited too). The app adds
// its own with registerCommand.
// When the app asks to end (ui::AppExit), the script stops with that status.

#include "Platform/UI/Views/Window.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace desktop {

class HeadlessDriver {
public:
    // Returns false after reporting the failure through fail().
    using Handler = std::function<bool(HeadlessDriver&, const std::string& argument)>;

    HeadlessDriver(std::ostream& out, std::ostream& err);

    void registerCommand(const std::string& name, Handler handler);

    // Runs the whole script; 0 when every command succeeded, 1 at the first failure.
    int run(std::istream& script);
    // One line; false when it failed.
    bool runLine(const std::string& line);

    // The window commands act on: the key window, else the first one.
    ui::Window* window() const;
    std::ostream& out() { return m_out; }
    // Reports a failed command; returns false for `return fail(...)`.
    bool fail(const std::string& message);

    // Moves the clock forward, delivering the I/O that arrives meanwhile.
    void wait(double seconds);

private:
    void registerBuiltins();
    bool tap(const std::string& argument);
    bool tapPoint(ui::Window& window, const std::string& coordinates);
    bool swipe(const std::string& argument);
    bool type(const std::string& argument);
    bool pressReturn();
    bool showAlert();
    bool tapAlert(const std::string& argument);
    bool showStack();
    bool dump();
    bool screenshot(const std::string& argument);
    bool audit(const std::string& argument);
    bool auditNow(const std::string& where);
    ui::Window* requireWindow();

    std::ostream& m_out;
    std::ostream& m_err;
    std::map<std::string, Handler> m_commands;
    int m_lineNumber { 0 };
    bool m_auditScreenshots { false };
};

} // namespace desktop
