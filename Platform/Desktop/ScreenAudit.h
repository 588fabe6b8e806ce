#pragma once
// The screen on display checked as a person meets it: what a finger can
// reach and what an eye can read. The script driver's `audit` and the screen
// tests share it.
//
// Findings, each naming the view's class, frame and text:
// - unreachable: a visible, enabled control (button, text field, segment,
//   cell, bar item, alert button) where a tap at its centre, and at the
//   centre of what is left of it in sight, lands on another view that does
//   not contain it;
// - does not fit: text that, laid out with its own font, line count and
//   line-break mode, needs more room than its frame gives, with no ellipsis
//   to say so (text views and web pages scroll and are left out);
// - drawn outside: text painted outside its view's bounds;
// - covered: text more than a quarter hidden by opaque paint above it;
// - invisible: text whose contrast against what is painted behind it is
//   under 1.5 : 1, or a control whose only content is a picture and whose
//   picture's mark (what of it stands out from what lies behind it by
//   1.5 : 1) is nothing or fits in a 6 x 6 point square.
// Views behind a deliberate overlay are not audited: a view painted above
// them that spans the whole of its container (an alert, a dimming cover, a
// presented screen, the drawer's centre over its closed side) or the
// keyboard's stand-ins. Nor is the content of a list that scrolls, where a
// view outside the list lies over it (a bar, a reply bar, a panel): a finger
// scrolls it out from under. Text that paints nothing a person can see (clipped
// away, off screen, clear) is left out too.

#include "Platform/UI/Views/Window.h"

#include <string>
#include <vector>

namespace desktop {

struct AuditFinding {
    enum class Kind { Unreachable, DoesNotFit, DrawnOutside, Covered, Invisible };
    Kind kind { Kind::Unreachable };
    // "ClassName (x, y, w, h)" of the view.
    std::string view;
    std::string text;
    // Why: "covered by NavigationBar (0, 20, 320, 44)", "needs 2 lines, ...".
    std::string detail;
    // The class names of the views it lies in, nearest first.
    std::vector<std::string> within;

    // The kind's name as findings print it: "unreachable", "does-not-fit",
    // "drawn-outside", "covered", "invisible".
    static std::string kindName(Kind kind);
    // What identifies the finding: `kind ClassName (x, y, w, h) "text"`.
    std::string key() const;
    // The key and the reason, for a message.
    std::string line() const;
};

std::vector<AuditFinding> auditScreen(ui::Window& window);

// Findings a screen has by design (a layout given in numbers), one table:
// lines of `key | reason`; blank lines and lines starting with "#" are
// skipped, and an entry without a reason is refused. A key is a finding's
// key, where a screen draws at random "*" stands for any run of characters,
// and it may end in ` in ClassName`: then only a finding in a view of that
// class is meant (`invisible Label * in ZWYPopKeyWordsView`).
class IntendedFindings {
public:
    // nullopt-like: an empty table and the complaint in error when the file
    // cannot be read or a line is malformed.
    static IntendedFindings read(const std::string& path, std::string& error);
    static IntendedFindings parse(const std::string& table, std::string& error);

    bool covers(const AuditFinding& finding) const;
    // The findings the table does not cover.
    std::vector<AuditFinding> without(const std::vector<AuditFinding>& findings) const;
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::string key;
        std::string within;
    };
    std::vector<Entry> m_entries;
};

} // namespace desktop
