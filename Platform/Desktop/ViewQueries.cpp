#include "Platform/Desktop/ViewQueries.h"

#include <sstream>

namespace desktop {

namespace {

bool isShown(const ui::View& view)
{
    return !view.isHidden() && view.alpha() > 0.01;
}

void search(ui::View& view, const ui::Rect& screen, const std::function<bool(const ui::View&)>& matches, ui::View*& found)
{
    if (!isShown(view))
        return;
    const ui::Rect onScreen = view.convertRectToView(view.bounds(), nullptr);
    if (matches(view) && onScreen.intersects(screen))
        found = &view;
    for (const auto& child : view.subviews())
        search(*child, screen, matches, found);
}

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

void dump(const ui::View& view, int depth, std::ostream& out)
{
    if (!isShown(view))
        return;
    const ui::Rect f = view.frame();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << view.className() << " (" << number(f.x()) << ", "
        << number(f.y()) << ", " << number(f.width()) << ", " << number(f.height()) << ")";
    if (const std::string text = view.displayText(); !text.empty())
        out << " \"" << text << "\"";
    else if (const std::string picture = view.displayPictureName(); !picture.empty())
        out << " picture:" << picture;
    out << "\n";
    for (const auto& child : view.subviews())
        dump(*child, depth + 1, out);
}

} // namespace

ui::View* topmostVisible(ui::View& root, const std::function<bool(const ui::View&)>& matches)
{
    ui::View* found = nullptr;
    search(root, root.convertRectToView(root.bounds(), nullptr), matches, found);
    return found;
}

void dumpTree(const ui::View& root, std::ostream& out)
{
    dump(root, 0, out);
}

} // namespace desktop
