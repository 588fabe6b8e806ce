#pragma once
// A scrolling list of sections, each a title bar that opens on the content
// view its delegate gives and closes again on a second tap. Bars and titles
// take the delegate's colours; sections start closed.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"

#include <string>
#include <vector>

namespace ui {

class CollapsibleSectionList;

class CollapsibleSectionListDelegate {
public:
    virtual ~CollapsibleSectionListDelegate() = default;
    virtual int numberOfSections(CollapsibleSectionList& list) = 0;
    virtual std::string titleForSection(CollapsibleSectionList& list, int section) = 0;
    // Laid under the section's bar when it opens, at its own height.
    virtual ViewPtr contentViewForSection(CollapsibleSectionList& list, int section) = 0;
    virtual Color titleBarColor(CollapsibleSectionList& /*list*/) { return Color::white(0.95); }
    virtual Color titleTextColor(CollapsibleSectionList& /*list*/) { return Color::black(); }
};

class CollapsibleSectionList : public ScrollView {
public:
    CollapsibleSectionList();
    explicit CollapsibleSectionList(const Rect& frame);
    std::string className() const override { return "CollapsibleSectionList"; }
    void layoutSubviews() override;

    CollapsibleSectionListDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<CollapsibleSectionListDelegate> delegate) { m_delegate = std::move(delegate); }

    // Asks the delegate again for every section; all close.
    void reloadData();
    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    bool isSectionOpen(int section) const;
    void toggleSection(int section);
    ButtonPtr titleBar(int section) const;
    ViewPtr contentView(int section) const;

    static constexpr double kTitleBarHeight = 44;

private:
    WeakRef<CollapsibleSectionListDelegate> m_delegate;
    struct Section {
        ButtonPtr bar;
        ViewPtr content;
        bool open { false };
    };
    void barTapped(Control* sender);

    std::vector<Section> m_sections;
};

} // namespace ui
