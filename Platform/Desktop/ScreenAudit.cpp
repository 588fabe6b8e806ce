#include "Platform/Desktop/ScreenAudit.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Render/Painter.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/CollectionViewCell.h"
#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Controls/WebView.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace desktop {

namespace {

// The audit paints at one pixel a point: enough to tell ink from paper.
constexpr double kScale = 1;
// Slack for rounding: a glyph may overhang its box by a little.
constexpr double kSlack = 1.5;
constexpr double kMostlyCovered = 0.25;
constexpr double kLeastContrast = 1.5;
// Paint at least this opaque hides what is under it.
constexpr double kOpaque = 0.9;
// A controls's view of what is left in sight is cut down at most this often.
constexpr int kUncoverTries = 4;
// A picture is looked at as the phone shows it, two pixels a point, so that a
// thin stroke keeps its ink.
constexpr double kPictureScale = 2;
// A mark that fits in a square this many points wide is too small to make out.
constexpr double kSmallestMark = 6;

std::string number(double value)
{
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << value;
    std::string text = out.str();
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Appended piece by piece: `"(" + number(...)` inserts at the front of a
// temporary, where GCC 12 at -O2 sees an overlapping copy (-Wrestrict).
std::string rectText(const ui::Rect& r)
{
    std::string text = "(";
    for (const double value : { r.x(), r.y(), r.width(), r.height() }) {
        if (text.size() > 1)
            text += ", ";
        text += number(value);
    }
    text += ")";
    return text;
}

ui::Rect onScreen(const ui::View& view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

bool spans(const ui::Rect& outer, const ui::Rect& inner)
{
    return outer.minX() <= inner.minX() + 0.5 && outer.minY() <= inner.minY() + 0.5
        && outer.maxX() >= inner.maxX() - 0.5 && outer.maxY() >= inner.maxY() - 0.5;
}

// Where the views stand in painting order: a view paints after every view
// before it in a depth-first walk, and its subtree ends at `last`.
class PaintingOrder {
public:
    explicit PaintingOrder(const ui::View& root) { walk(root); }

    // Whether the step paints before the text item `item` of `view`.
    bool paintsBefore(const render::PaintStep& step, const ui::View& view, int item) const
    {
        const Place s = place(*step.view), t = place(view);
        if (step.view == &view)
            return step.part == render::PaintStep::Part::Shadow || step.part == render::PaintStep::Part::Background
                || (step.part == render::PaintStep::Part::Item && step.item < item);
        if (s.first < t.first && t.first <= s.last) // an ancestor: all but its border comes first
            return step.part != render::PaintStep::Part::Border;
        if (t.first < s.first && s.first <= t.last) // a view inside it paints over its own content
            return false;
        return s.first < t.first;
    }

    // Whether the view paints after `view`'s text and is not an ancestor of it.
    bool paintsAbove(const ui::View& other, const ui::View& view) const
    {
        const Place o = place(other), t = place(view);
        const bool ancestor = o.first < t.first && t.first <= o.last;
        return !ancestor && o.first > t.first;
    }

    const std::vector<const ui::View*>& views() const { return m_views; }

private:
    struct Place {
        int first { -1 };
        int last { -1 };
    };

    void walk(const ui::View& view)
    {
        const int first = static_cast<int>(m_views.size());
        m_views.push_back(&view);
        for (const auto& child : view.subviews())
            walk(*child);
        m_places[&view] = { first, static_cast<int>(m_views.size()) - 1 };
    }

    Place place(const ui::View& view) const
    {
        const auto it = m_places.find(&view);
        return it == m_places.end() ? Place {} : it->second;
    }

    std::vector<const ui::View*> m_views;
    std::unordered_map<const ui::View*, Place> m_places;
};

class Audit {
public:
    explicit Audit(ui::Window& window)
        : m_window(window)
        , m_screen(onScreen(window))
        , m_order(window)
    {
    }

    std::vector<AuditFinding> run()
    {
        for (const ui::View* view : m_order.views())
            auditControl(const_cast<ui::View&>(*view));
        for (const ui::View* view : m_order.views())
            auditPicture(*view);
        for (const auto& text : inventory())
            auditText(text);
        return std::move(m_findings);
    }

private:
    struct TextStep {
        const ui::View* view;
        int item;
        ui::DrawText text;
    };

    // The part of the view in sight: on the screen and inside every ancestor that clips.
    ui::Rect visiblePart(const ui::View& view) const
    {
        ui::Rect part = onScreen(view).intersection(m_screen);
        for (const ui::View* v = view.superview(); v && !part.isEmpty(); v = v->superview())
            if (v->clipsToBounds() || v->layer().masksToBounds())
                part = part.intersection(onScreen(*v));
        return part;
    }

    bool isKeyboardPart(const ui::View& view) const
    {
        if (!ui::Keyboard::isVisible())
            return false;
        for (const auto& overlay : m_window.overlays())
            if (spans(ui::Keyboard::frame(), overlay->frame())
                && (&view == overlay.get() || view.isDescendantOf(overlay.get())))
                return true;
        return false;
    }

    // Whether what lies over the element is meant to keep it out of reach
    // and out of sight: the keyboard, or a view that spans the whole of the
    // container it shares with the element.
    bool behindOverlay(const ui::View& element, const ui::View& cover)
    {
        if (isKeyboardPart(cover) || scrolledUnder(element, cover))
            return true;
        const ui::View* branch = &cover;
        for (const ui::View* up = cover.superview(); up; branch = up, up = up->superview()) {
            if (&element == up || element.isDescendantOf(up))
                return spans(branch->frame(), up->bounds()) && paintsAt(*branch, visiblePart(cover).center());
        }
        return false;
    }

    // Whether a view painted above the element spans the whole of a container
    // the element lies in and paints over the point: a modal cover (a
    // dimmer under a pop-up panel, an alert) keeps everything under it out
    // of reach, whatever part of it a finger would meet first.
    bool underSpanningOverlay(const ui::View& element, ui::Point point)
    {
        const ui::View* child = &element;
        for (const ui::View* up = element.superview(); up; child = up, up = up->superview()) {
            const auto& siblings = up->subviews();
            auto it = std::find_if(siblings.begin(), siblings.end(), [child](const auto& s) { return s.get() == child; });
            if (it == siblings.end())
                continue;
            for (++it; it != siblings.end(); ++it)
                if ((*it)->isVisibleInTree() && spans((*it)->frame(), up->bounds()) && paintsAt(**it, point))
                    return true;
        }
        return false;
    }

    // Whether the element is content of a list that scrolls, under a view
    // outside the list: a finger scrolls it out from under, as from under a bar.
    static bool scrolledUnder(const ui::View& element, const ui::View& cover)
    {
        for (const ui::View* v = element.superview(); v; v = v->superview()) {
            const auto* scroll = dynamic_cast<const ui::ScrollView*>(v);
            if (!scroll)
                continue;
            if (&cover == v || cover.isDescendantOf(v))
                return false;
            return scroll->contentSize().height > scroll->bounds().height() + 1
                || scroll->contentSize().width > scroll->bounds().width() + 1;
        }
        return false;
    }

    // Whether the view or one inside it paints the point: a clear view that
    // only swallows touches hides nothing on purpose.
    bool paintsAt(const ui::View& branch, ui::Point point)
    {
        struct Inside : render::PaintFilter {
            const ui::View* branch;
            bool paints(const render::PaintStep& s) override { return s.view == branch || s.view->isDescendantOf(branch); }
        } inside;
        inside.branch = &branch;
        const auto pixel = paintRegion({ std::floor(point.x), std::floor(point.y), 1, 1 }, &inside);
        return alphaOf(pixel->pixel(0, 0)) > 0.1;
    }

    void add(AuditFinding::Kind kind, const ui::View& view, const std::string& text, const std::string& detail)
    {
        std::vector<std::string> within;
        for (const ui::View* v = view.superview(); v; v = v->superview())
            within.push_back(v->className());
        m_findings.push_back({ kind, describe(view), text, detail, std::move(within) });
    }

    // ---- controls ------------------------------------------------------

    static bool isControl(const ui::View& view)
    {
        if (const auto* control = dynamic_cast<const ui::Control*>(&view))
            return control->isEnabled();
        return dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view)
            || dynamic_cast<const ui::BarItemView*>(&view) || dynamic_cast<const ui::DialogButtonView*>(&view);
    }

    void auditControl(ui::View& view)
    {
        if (!isControl(view) || !view.isUserInteractionEnabled() || !view.isVisibleInTree())
            return;
        if (const auto* segmented = dynamic_cast<const ui::SegmentedControl*>(&view)) {
            for (int i = 0; i < segmented->numberOfSegments(); ++i)
                auditTarget(view, segmented->rectForSegment(i), segmented->items()[static_cast<size_t>(i)]);
            return;
        }
        auditTarget(view, view.bounds(), view.displayText());
    }

    // The largest piece of `part` left when `cover` is taken away.
    static ui::Rect uncovered(const ui::Rect& part, const ui::Rect& cover)
    {
        const ui::Rect c = part.intersection(cover);
        if (c.isEmpty())
            return part;
        const ui::Rect pieces[] = {
            { part.minX(), part.minY(), part.width(), c.minY() - part.minY() },
            { part.minX(), c.maxY(), part.width(), part.maxY() - c.maxY() },
            { part.minX(), part.minY(), c.minX() - part.minX(), part.height() },
            { c.maxX(), part.minY(), part.maxX() - c.maxX(), part.height() },
        };
        ui::Rect best;
        for (const auto& piece : pieces)
            if (!piece.isEmpty() && piece.width() * piece.height() > best.width() * best.height())
                best = piece;
        return best;
    }

    void auditTarget(ui::View& view, const ui::Rect& area, const std::string& text)
    {
        ui::Rect part = view.convertRectToView(area, nullptr).intersection(visiblePart(view));
        if (part.isEmpty() || underSpanningOverlay(view, part.center()))
            return;
        // First the centre of the whole target, as a finger aims at it.
        std::optional<ui::Point> at = area.center();
        std::string firstReason;
        for (int tries = 0; tries < kUncoverTries && !part.isEmpty(); ++tries) {
            const TapOutcome outcome = probeTap(m_window, view, at);
            if (outcome.reachedTarget)
                return;
            // Landing on a view that holds the target is no cover (a row under its button).
            if (!outcome.hit || view.isDescendantOf(outcome.hit))
                return;
            if (behindOverlay(view, *outcome.hit))
                return;
            if (firstReason.empty())
                firstReason = outcome.reason;
            part = uncovered(part, onScreen(*outcome.hit));
            at = view.convertPointFromView(part.center(), nullptr);
        }
        add(AuditFinding::Kind::Unreachable, view, text, firstReason);
        m_unreachable.push_back(&view);
    }

    // Whether the text belongs to a control already found out of reach: its
    // cover is that finding's, not one of its own.
    bool insideUnreachable(const ui::View& view) const
    {
        return std::any_of(m_unreachable.begin(), m_unreachable.end(),
                           [&view](const ui::View* control) { return &view == control || view.isDescendantOf(control); });
    }

    // ---- pictures ------------------------------------------------------

    // Whether a text lies on the control: a label inside it, or one laid over
    // its middle that lets the touches through (a field's text on its button).
    bool textLiesOn(const ui::View& control) const
    {
        const ui::Point middle = onScreen(control).center();
        for (const ui::View* v : m_order.views())
            if (v != &control && !v->displayText().empty() && v->isVisibleInTree()
                && (v->isDescendantOf(&control) || m_order.paintsAbove(*v, control)) && onScreen(*v).contains(middle))
                return true;
        return false;
    }

    // A button with a picture (or a background picture) and no title, or a bar
    // item with a picture and no title; either with no text lying on it.
    bool showsOnlyAPicture(const ui::View& view) const
    {
        if (const auto* button = dynamic_cast<const ui::Button*>(&view))
            return button->currentTitle().empty() && (button->currentImage() || button->currentBackgroundImage())
                && !textLiesOn(view);
        if (const auto* bar = dynamic_cast<const ui::BarItemView*>(&view))
            return bar->item() && bar->item()->title().empty() && bar->item()->image() && !textLiesOn(view);
        return false;
    }

    // A control whose only content is a picture says what it does by that
    // picture alone. Its mark is what of the picture stands out from what lies
    // behind it by 1.5 : 1; none, or one that fits in a 6 x 6 point square,
    // is a control a person cannot see. A control only partly in sight (a row
    // at a list's edge) is left out: a finger scrolls it into view.
    void auditPicture(const ui::View& view)
    {
        if (!isControl(view) || !view.isUserInteractionEnabled() || !view.isVisibleInTree())
            return;
        if (!showsOnlyAPicture(view) || insideUnreachable(view))
            return;
        const ui::Rect frame = onScreen(view);
        const ui::Rect part = visiblePart(view);
        if (part.isEmpty() || !spans(part, frame) || underSpanningOverlay(view, part.center()))
            return;
        const ui::Rect area { std::floor(frame.minX()), std::floor(frame.minY()),
                              std::ceil(frame.maxX()) - std::floor(frame.minX()),
                              std::ceil(frame.maxY()) - std::floor(frame.minY()) };

        // The picture: what the control paints of its own content and what
        // the views inside it paint (its image view), without its background.
        struct Picture : render::PaintFilter {
            const ui::View* control;
            bool paints(const render::PaintStep& s) override
            {
                if (s.text)
                    return false;
                return s.view == control ? s.part == render::PaintStep::Part::Item : s.view->isDescendantOf(control);
            }
        } only;
        only.control = &view;
        const auto shown = paintRegion(area, &only, 0, kPictureScale);

        struct Behind : render::PaintFilter {
            const Audit* audit;
            const ui::View* control;
            bool paints(const render::PaintStep& s) override { return audit->m_order.paintsBefore(s, *control, 0); }
        } below;
        below.audit = this;
        below.control = &view;
        const auto behind = paintRegion(area, &below, 0xFFFFFFFFu, kPictureScale);

        double strongest = 1;
        int minX = shown->width(), minY = shown->height(), maxX = -1, maxY = -1;
        for (int y = 0; y < shown->height(); ++y) {
            for (int x = 0; x < shown->width(); ++x) {
                const uint32_t ink = shown->row(y)[x];
                const double a = alphaOf(ink);
                if (a <= 0)
                    continue;
                // The picture's premultiplied colour over what lies behind it.
                const uint32_t paper = behind->row(y)[x];
                const auto channel = [&](int shift) {
                    const double back = ((paper >> shift) & 0xFF) / 255.0;
                    return std::pair { std::min(1.0, ((ink >> shift) & 0xFF) / 255.0 + (1 - a) * back), back };
                };
                const auto [r, backR] = channel(16);
                const auto [g, backG] = channel(8);
                const auto [b, backB] = channel(0);
                const double lit = luminance(r, g, b), back = luminance(backR, backG, backB);
                const double contrast = (std::max(lit, back) + 0.05) / (std::min(lit, back) + 0.05);
                strongest = std::max(strongest, contrast);
                if (contrast < kLeastContrast)
                    continue;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        const std::string name = view.displayPictureName();
        const std::string its = name.empty() ? "its picture" : "its picture \"" + name + "\"";
        if (maxX < 0) {
            add(AuditFinding::Kind::Invisible, view, {},
                its + " stands out from what is behind it by " + number(strongest) + " : 1 at most");
            return;
        }
        const double width = (maxX - minX + 1) / kPictureScale, height = (maxY - minY + 1) / kPictureScale;
        if (width < kSmallestMark && height < kSmallestMark)
            add(AuditFinding::Kind::Invisible, view, {},
                its + " shows a mark of " + number(width) + " x " + number(height) + " points, under "
                    + number(kSmallestMark) + " x " + number(kSmallestMark));
    }

    // ---- texts ---------------------------------------------------------

    // Every text item the window paints, as the painter reaches it.
    std::vector<TextStep> inventory()
    {
        struct Collect : render::PaintFilter {
            std::vector<TextStep> steps;
            bool paints(const render::PaintStep& step) override
            {
                if (step.text && !step.text->text.empty() && step.text->color.a > 0)
                    steps.push_back({ step.view, step.item, *step.text });
                return false;
            }
        } collect;
        paintRegion(m_screen, &collect);
        return std::move(collect.steps);
    }

    std::unique_ptr<render::Surface> paintRegion(const ui::Rect& region, render::PaintFilter* filter,
                                                 uint32_t background = 0, double scale = kScale)
    {
        auto surface = std::make_unique<render::Surface>(static_cast<int>(std::ceil(region.width() * scale)),
                                                         static_cast<int>(std::ceil(region.height() * scale)));
        render::Painter painter(scale);
        painter.setFilter(filter);
        painter.paint(m_window, *surface, background, region.origin);
        return surface;
    }

    static double alphaOf(uint32_t pixel) { return static_cast<double>(pixel >> 24) / 255.0; }

    // The alpha of the view with every ancestor's.
    static double alphaInTree(const ui::View& view)
    {
        double alpha = 1;
        for (const ui::View* v = &view; v; v = v->superview())
            alpha *= v->alpha();
        return alpha;
    }

    // sRGB channel to linear light, and a colour's relative luminance.
    static double linear(double channel)
    {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    }
    static double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }

    // The view painted above the text that covers the point, the last such in painting order.
    const ui::View* coverAt(const ui::View& textView, ui::Point point) const
    {
        const ui::View* found = nullptr;
        for (const ui::View* v : m_order.views())
            if (v->isVisibleInTree() && m_order.paintsAbove(*v, textView) && !isKeyboardPart(*v)
                && visiblePart(*v).contains(point))
                found = v;
        return found;
    }

    void auditText(const TextStep& step)
    {
        const ui::View& view = *step.view;
        render::TextPainter textPainter;
        const render::TextPainter::Fit fit = textPainter.fit(step.text);
        const ui::Rect viewRect = onScreen(view);
        const ui::Rect extent = view.convertRectToView(fit.ink, nullptr);
        const ui::Rect region { std::floor(extent.minX() - 2), std::floor(extent.minY() - 2),
                                std::ceil(extent.width() + 4), std::ceil(extent.height() + 4) };
        const ui::Rect shown = region.intersection(m_screen);
        if (shown.isEmpty())
            return;
        const ui::Rect area { std::floor(shown.x()), std::floor(shown.y()), std::ceil(shown.width()), std::ceil(shown.height()) };
        if (underSpanningOverlay(view, shown.center()))
            return;

        struct Only : render::PaintFilter {
            const TextStep* text;
            bool paints(const render::PaintStep& s) override { return s.view == text->view && s.item == text->item && s.text; }
        } only;
        only.text = &step;
        const auto ink = paintRegion(area, &only);

        struct Above : render::PaintFilter {
            const Audit* audit;
            const TextStep* text;
            bool paints(const render::PaintStep& s) override
            {
                return !s.text && !audit->m_order.paintsBefore(s, *text->view, text->item) && !audit->isKeyboardPart(*s.view);
            }
        } above;
        above.audit = this;
        above.text = &step;
        const auto cover = paintRegion(area, &above);

        struct Below : render::PaintFilter {
            const Audit* audit;
            const TextStep* text;
            bool paints(const render::PaintStep& s) override { return !s.text && audit->m_order.paintsBefore(s, *text->view, text->item); }
        } below;
        below.audit = this;
        below.text = &step;
        const auto behind = paintRegion(area, &below, 0xFFFFFFFFu);

        // Ink: the pixels the text darkens most, whatever its own alpha.
        double strongest = 0;
        for (int y = 0; y < ink->height(); ++y)
            for (int x = 0; x < ink->width(); ++x)
                strongest = std::max(strongest, alphaOf(ink->row(y)[x]));
        if (strongest <= 0)
            return;
        const ui::Rect inside { viewRect.minX() - kSlack, viewRect.minY() - kSlack, viewRect.width() + 2 * kSlack,
                                viewRect.height() + 2 * kSlack };
        int inkPixels = 0, outside = 0, covered = 0;
        double coveredX = 0, coveredY = 0;
        std::vector<double> contrasts;
        const double textAlpha = step.text.color.a * alphaInTree(view);
        const ui::Color c = step.text.color;
        for (int y = 0; y < ink->height(); ++y) {
            for (int x = 0; x < ink->width(); ++x) {
                if (alphaOf(ink->row(y)[x]) < 0.4 * strongest)
                    continue;
                ++inkPixels;
                const ui::Point point { area.x() + (x + 0.5) / kScale, area.y() + (y + 0.5) / kScale };
                if (!inside.contains(point))
                    ++outside;
                if (alphaOf(cover->row(y)[x]) >= kOpaque) {
                    ++covered;
                    coveredX += point.x;
                    coveredY += point.y;
                    continue;
                }
                const uint32_t paper = behind->row(y)[x];
                const double r = ((paper >> 16) & 0xFF) / 255.0, g = ((paper >> 8) & 0xFF) / 255.0, b = (paper & 0xFF) / 255.0;
                const double lit = luminance(textAlpha * c.r + (1 - textAlpha) * r, textAlpha * c.g + (1 - textAlpha) * g,
                                             textAlpha * c.b + (1 - textAlpha) * b);
                const double back = luminance(r, g, b);
                contrasts.push_back((std::max(lit, back) + 0.05) / (std::min(lit, back) + 0.05));
            }
        }
        if (inkPixels == 0)
            return;
        const std::string& text = step.text.text;
        if (covered > kMostlyCovered * inkPixels) {
            const ui::Point centre { coveredX / covered, coveredY / covered };
            const ui::View* cover = coverAt(view, centre);
            if (cover && behindOverlay(view, *cover))
                return;
            if (!insideUnreachable(view))
                add(AuditFinding::Kind::Covered, view, text,
                number(100.0 * covered / inkPixels) + "% hidden" + (cover ? " by " + describe(*cover) : std::string()));
        }
        if (outside > 0.03 * inkPixels && outside >= 3) {
            add(AuditFinding::Kind::DrawnOutside, view, text,
                "painted " + number(100.0 * outside / inkPixels) + "% outside its bounds, in " + rectText(extent));
        } else if (!dynamic_cast<const ui::TextView*>(&view) && !dynamic_cast<const ui::WebView*>(&view)) {
            const ui::Rect& frame = step.text.rect;
            const std::string needs = "needs " + number(fit.logical.width()) + " x " + number(fit.logical.height())
                + " in " + std::to_string(fit.lines) + (fit.lines == 1 ? " line" : " lines") + ", has "
                + number(frame.width()) + " x " + number(frame.height());
            if (fit.linesLeftOut)
                add(AuditFinding::Kind::DoesNotFit, view, text, "lines left out with no ellipsis; " + needs);
            else if (!fit.ellipsized && fit.logical.width() > frame.width() + kSlack)
                add(AuditFinding::Kind::DoesNotFit, view, text, needs);
            else if (fit.lines > 1 && fit.logical.height() > frame.height() + kSlack)
                add(AuditFinding::Kind::DoesNotFit, view, text, needs);
        }
        if (!contrasts.empty()) {
            std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(contrasts.size() / 2), contrasts.end());
            const double median = contrasts[contrasts.size() / 2];
            if (median < kLeastContrast)
                add(AuditFinding::Kind::Invisible, view, text, "contrast " + number(median) + " : 1 against what is behind it");
        }
    }

    ui::Window& m_window;
    ui::Rect m_screen;
    PaintingOrder m_order;
    std::vector<AuditFinding> m_findings;
    std::vector<const ui::View*> m_unreachable;
};

// Whether text matches pattern, where "*" stands for any run of characters.
bool matches(const std::string& pattern, const std::string& text)
{
    size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string AuditFinding::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Unreachable:
        return "unreachable";
    case Kind::DoesNotFit:
        return "does-not-fit";
    case Kind::DrawnOutside:
        return "drawn-outside";
    case Kind::Covered:
        return "covered";
    case Kind::Invisible:
        return "invisible";
    }
    return "?";
}

std::string AuditFinding::key() const
{
    return kindName(kind) + " " + view + " \"" + text + "\"";
}

std::string AuditFinding::line() const
{
    return key() + ": " + detail;
}

std::vector<AuditFinding> auditScreen(ui::Window& window)
{
    window.layoutIfNeeded();
    return Audit(window).run();
}

IntendedFindings IntendedFindings::read(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the intended findings in \"" + path + "\"";
        return {};
    }
    std::ostringstream table;
    table << in.rdbuf();
    return parse(table.str(), error);
}

IntendedFindings IntendedFindings::parse(const std::string& table, std::string& error)
{
    IntendedFindings intended;
    std::istringstream lines(table);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const auto bar = line.rfind(" | ");
        if (bar == std::string::npos || trimmed(line.substr(bar + 3)).empty()) {
            error = "intended finding on line " + std::to_string(number) + " gives no reason after \" | \"";
            return {};
        }
        std::string key = trimmed(line.substr(0, bar));
        std::string within;
        const auto quote = key.rfind('"');
        const auto in = key.rfind(" in ");
        if (in != std::string::npos && (quote == std::string::npos || in > quote)) {
            within = trimmed(key.substr(in + 4));
            key = key.substr(0, in);
        }
        intended.m_entries.push_back({ key, within });
    }
    return intended;
}

bool IntendedFindings::covers(const AuditFinding& finding) const
{
    const std::string key = finding.key();
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return matches(entry.key, key)
            && (entry.within.empty()
                || std::find(finding.within.begin(), finding.within.end(), entry.within) != finding.within.end());
    });
}

std::vector<AuditFinding> IntendedFindings::without(const std::vector<AuditFinding>& findings) const
{
    std::vector<AuditFinding> left;
    for (const auto& finding : findings)
        if (!covers(finding))
            left.push_back(finding);
    return left;
}

} // namespace desktop
