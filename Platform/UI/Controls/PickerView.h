#pragma once
// Wheels of rows side by side, one per component, each with a selected row
// in the middle of the view. A vertical drag on a wheel turns it and settles
// on a row; a tap on a row above or below the middle selects it. Either way
// the delegate hears didSelectRow when the selection changed. A mouse wheel
// over a wheel turns it a row a click (turnByWheel; which view the wheel
// reaches: Lists/WheelScrolling.h). Only the rows around the selection exist
// as views.

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/View.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

// A row shows the delegate's view when it gives one, else its title.
// Sizes answered as kAutomatic (the default bodies) take the picker's own.
class PickerViewDelegate {
public:
    static constexpr double kAutomatic = -1;
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView&, int /*row*/, int /*component*/) { return {}; }
    // reusingView: a row view of this component that went out of sight, or nullptr.
    virtual std::shared_ptr<View> viewForRow(PickerView&, int /*row*/, int /*component*/, std::shared_ptr<View> /*reusingView*/)
    {
        return nullptr;
    }
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
    virtual double widthForComponent(PickerView&, int /*component*/) { return kAutomatic; }
    virtual double rowHeightForComponent(PickerView&, int /*component*/) { return kAutomatic; }
};

class PickerView : public View {
public:
    explicit PickerView(const Rect& frame = { 0, 0, 320, 216 });
    std::string className() const override { return "PickerView"; }

    PickerViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(WeakRef<PickerViewDataSource> dataSource);
    PickerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<PickerViewDelegate> delegate);

    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool value) { changeProperty(m_showsSelectionIndicator, value); }

    int numberOfComponents() const { return static_cast<int>(m_components.size()); }
    int numberOfRowsInComponent(int component) const;
    Size rowSizeForComponent(int component) const;
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    // Programmatic: the delegate is not told. The row is kept within the component's rows.
    void selectRow(int row, int component, bool animated);
    // Asks the rows again; the selection stays, moved back inside the rows when they got fewer.
    void reloadComponent(int component);
    void reloadAllComponents();
    // The view shown for the row, or nullptr when it is out of sight.
    std::shared_ptr<View> viewForRow(int row, int component) const;

    static constexpr double kDefaultRowHeight = 32;
    static constexpr double kSideMargin = 10;
    static constexpr double kComponentGap = 5;
    // The font of title rows built from now on.
    const Font& rowFont() const { return m_rowFont; }
    void setRowFont(Font value) { if (changeProperty(m_rowFont, std::move(value))) setNeedsLayout(); }

    // The mouse wheel and a touchpad's two-finger scroll over the picker, at
    // location (in the picker's coordinates), in steps towards later rows (a
    // wheel's click is one step, a touchpad's fractions add up): each whole
    // step turns the wheel there one row, and it stops at its first and last
    // rows. The delegate hears didSelectRow as after a drag. True when the
    // selection changed.
    bool turnByWheel(Point location, double steps);
    // Whether a wheel turned that way moves the wheel at location: it has a
    // row left in that direction and no finger turns it.
    bool canTurnByWheel(Point location, double steps) const;

    void layoutSubviews() override;
    void draw(DrawList& list) const override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    Font m_rowFont { Font::systemFont(20) };
    bool m_showsSelectionIndicator { false };
    struct Component {
        int rows { 0 };
        int selected { -1 };
        double position { 0 }; // the row in the middle; between rows while a finger turns the wheel
        double width { 0 };
        double rowHeight { kDefaultRowHeight };
        std::shared_ptr<View> column;
        std::map<int, std::shared_ptr<View>> shown;
        std::vector<std::shared_ptr<View>> spare;
        bool customViews { false };
    };

    void loadComponent(Component& component, int index);
    void clearRows(Component& component);
    void layoutComponents();
    void layoutRows(int index);
    int componentAt(double x) const;
    int rowAt(int component, double y) const;
    void handlePan(PanGestureRecognizer& pan);
    void settle(int component, int row, int before);

    WeakRef<PickerViewDataSource> m_dataSource;
    WeakRef<PickerViewDelegate> m_delegate;
    std::vector<Component> m_components;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    int m_dragComponent { -1 };
    int m_dragStartRow { -1 };
    // A touchpad's steps short of a whole row, and the wheel they turn.
    double m_wheelFraction { 0 };
    int m_wheelComponent { -1 };
};

using PickerViewPtr = std::shared_ptr<PickerView>;

} // namespace ui
