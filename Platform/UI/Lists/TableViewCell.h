/*
 * Declares the row view that TableView places and recycles: the table sets its separator fields
 * and selection, a reuse identifier fixed at construction ties it to a pool, and the touch
 * overrides report taps back to the table. Selection and highlight are plain flags read at draw
 * time.
 */
#pragma once
// One row of a table: a content view with a text label, a detail label (by
// style) and an image view, an accessory, and selection and separator drawing.

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/View.h"

#include <string>

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

class TableViewCell : public View {
public:
    // Starts with a 320×44 frame; the reuse identifier has no setter, so it is fixed from here on.
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const ViewPtr& contentView() const { return m_contentView; }
    const LabelPtr& textLabel() const { return m_textLabel; }
    // nullptr for the default style.
    const LabelPtr& detailTextLabel() const { return m_detailTextLabel; }
    const ImageViewPtr& imageView() const { return m_imageView; }

    // The accessory takes room from the content: marks layout.
    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    // Selection style and colour only affect drawing, so they are stored without marking layout,
    // unlike setAccessoryType.
    void setSelectionStyle(TableViewCellSelectionStyle style) { changeProperty(m_selectionStyle, style); }
    Color selectionColor() const { return m_selectionColor; }
    void setSelectionColor(Color color) { changeProperty(m_selectionColor, color); }
    ViewPtr accessoryView() const { return m_accessoryView; }
    // Added as a direct subview of the cell, outside the content view; its own frame width decides
    // how much width the content loses.
    void setAccessoryView(ViewPtr view);

    bool isSelected() const { return m_selected; }
    // Both are virtual, so subclasses may override them; the base versions only store the flag.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Called when the table hands the cell out again.
    virtual void prepareForReuse();

    // Set by the table.
    bool showsSeparator() const { return m_showsSeparator; }
    void setShowsSeparator(bool shows) { changeProperty(m_showsSeparator, shows); }
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(Color color) { changeProperty(m_separatorColor, color); }
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(EdgeInsets inset) { changeProperty(m_separatorInset, inset); }

    void layoutSubviews() override;
    void draw(DrawList& list) const override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    TableViewCellStyle m_style;
    TableViewCellAccessoryType m_accessoryType { TableViewCellAccessoryType::None };
    TableViewCellSelectionStyle m_selectionStyle { TableViewCellSelectionStyle::Default };
    Color m_selectionColor { Color::rgb255(217, 217, 217) };
    bool m_showsSeparator { true };
    // Same defaults as TableView's separator settings, so a cell looks the same before the table
    // sets them.
    Color m_separatorColor { Color::rgb255(200, 199, 204) };
    EdgeInsets m_separatorInset { 0, 15, 0, 0 };
    std::string m_reuseIdentifier;
    // The constructor makes every subview except m_detailTextLabel, which stays null for the
    // Default style.
    ViewPtr m_contentView;
    LabelPtr m_textLabel;
    LabelPtr m_detailTextLabel;
    ImageViewPtr m_imageView;
    // Null unless setAccessoryView gave one; when set, it replaces the drawn accessory mark.
    ViewPtr m_accessoryView;
    bool m_selected { false };
    bool m_highlighted { false };
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

} // namespace ui
