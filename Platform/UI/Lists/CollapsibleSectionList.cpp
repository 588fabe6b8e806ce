/*
 * Builds one custom Button bar per section from the delegate and keeps each section's content view
 * out of the view tree until its bar is tapped. barTapped reads the section from the bar's tag and
 * passes it to toggleSection, which adds or removes the content and lays out again at once.
 * layoutSubviews stacks bars and open contents from top to bottom and sets the content size to
 * their total height.
 */
#include "Platform/UI/Lists/CollapsibleSectionList.h"

namespace ui {

namespace {

constexpr double kTitleInset = 10;
// A hair between bars, so closed sections read as separate rows.
constexpr double kBarGap = 1;

} // namespace

CollapsibleSectionList::CollapsibleSectionList() = default;

CollapsibleSectionList::CollapsibleSectionList(const Rect& frame)
    : ScrollView(frame)
{
}

void CollapsibleSectionList::reloadData()
{
    // Views from the previous load are detached first so they do not stay on screen beside the new
    // bars.
    for (auto& section : m_sections) {
        section.bar->removeFromSuperview();
        if (section.content)
            section.content->removeFromSuperview();
    }
    m_sections.clear();
    auto* source = m_delegate.get();
    // Without a delegate the list has no sections.
    const int count = source ? source->numberOfSections(*this) : 0;
    for (int i = 0; i < count; ++i) {
        Section section;
        section.bar = Button::buttonWithType(ButtonType::Custom);
        // The tag is the section index, which barTapped hands back to toggleSection.
        section.bar->setTag(i);
        section.bar->setBackgroundColor(source->titleBarColor(*this));
        section.bar->setTitle(source->titleForSection(*this, i));
        section.bar->setTitleColor(source->titleTextColor(*this));
        section.bar->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
        section.bar->setContentEdgeInsets({ 0, kTitleInset, 0, kTitleInset });
        section.bar->addTarget(this, &CollapsibleSectionList::barTapped, ControlEvents::TouchUpInside);
        addSubview(section.bar);
        m_sections.push_back(std::move(section));
        // The delegate may call back into the list; ask for content after the section exists.
        m_sections.back().content = source->contentViewForSection(*this, i);
    }
    // Laying out at once gives every bar a frame before reloadData returns.
    setNeedsLayout();
    layoutIfNeeded();
}

bool CollapsibleSectionList::isSectionOpen(int section) const
{
    // An index out of range counts as closed rather than failing.
    return section >= 0 && section < numberOfSections() && m_sections[static_cast<size_t>(section)].open;
}

void CollapsibleSectionList::toggleSection(int section)
{
    if (section < 0 || section >= numberOfSections())
        return;
    Section& entry = m_sections[static_cast<size_t>(section)];
    entry.open = !entry.open;
    // A section without content still flips its open flag, but only the bar is shown.
    if (entry.content) {
        if (entry.open)
            addSubview(entry.content);
        else
            entry.content->removeFromSuperview();
    }
    setNeedsLayout();
    layoutIfNeeded();
}

ButtonPtr CollapsibleSectionList::titleBar(int section) const
{
    return section >= 0 && section < numberOfSections() ? m_sections[static_cast<size_t>(section)].bar : nullptr;
}

ViewPtr CollapsibleSectionList::contentView(int section) const
{
    return section >= 0 && section < numberOfSections() ? m_sections[static_cast<size_t>(section)].content : nullptr;
}

void CollapsibleSectionList::layoutSubviews()
{
    ScrollView::layoutSubviews();
    const double width = bounds().size.width;
    double y = 0;
    for (auto& section : m_sections) {
        section.bar->setFrame({ 0, y, width, kTitleBarHeight });
        // Each bar takes its height plus the gap: two closed sections end at y = 2 × (44 + 1) =
        // 90, the content height.
        y += kTitleBarHeight + kBarGap;
        if (section.open && section.content) {
            // The content keeps its own x, width and height; only its y is set, just under its
            // bar.
            Rect frame = section.content->frame();
            frame.origin.y = y;
            section.content->setFrame(frame);
            y += frame.size.height;
        }
    }
    setContentSize({ width, y });
}

void CollapsibleSectionList::barTapped(Control* sender)
{
    // A null sender is ignored.
    if (sender)
        toggleSection(sender->tag());
}

} // namespace ui
