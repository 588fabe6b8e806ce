/*
 * Builds a table row's subview tree, lays out its image, labels and accessory according to its
 * style, and draws its selection fill, accessory mark and separator. Touches set the highlight
 * and, on release, report the tap to the nearest TableView found up the superview chain.
 */
#include "Platform/UI/Lists/TableViewCell.h"

#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Text/TextLayout.h"

namespace ui {

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect { 0, 0, 320, 44 }), m_style(style), m_reuseIdentifier(std::move(reuseIdentifier))
{
    setBackgroundColor(Color::white());
    m_contentView = make<View>();
    m_imageView = make<ImageView>();
    m_textLabel = make<Label>();
    m_textLabel->setFont(Font::systemFont(18));
    m_contentView->addSubview(m_imageView);
    m_contentView->addSubview(m_textLabel);
    // Only non-default styles get a detail label, so code reading detailTextLabel must allow
    // nullptr for Default; Subtitle uses 12-point detail text, Value1 and Value2 17-point.
    if (style != TableViewCellStyle::Default) {
        m_detailTextLabel = make<Label>();
        m_detailTextLabel->setFont(Font::systemFont(style == TableViewCellStyle::Subtitle ? 12 : 17));
        if (style == TableViewCellStyle::Value1) {
            m_detailTextLabel->setTextColor(Color::rgb255(142, 142, 147));
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
        }
        m_contentView->addSubview(m_detailTextLabel);
    }
    addSubview(m_contentView);
    setNeedsLayout();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    if (changeProperty(m_accessoryType, type))
        setNeedsLayout();
}

void TableViewCell::setAccessoryView(ViewPtr view)
{
    // The accessory view is a direct subview of the cell, beside the content view, so the old one
    // is detached before the new one is added.
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool)
{
    // Stores the flag only; the animated argument is ignored, and draw() reads the flag.
    m_selected = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
}

void TableViewCell::prepareForReuse()
{
    // Resets only these two flags; labels, image and accessory keep whatever the previous row set.
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::layoutSubviews()
{
    if (!m_contentView)
        return; // still being built
    const Rect b = bounds();
    double accessoryWidth = 0;
    if (m_accessoryView) {
        const Size s = m_accessoryView->frame().size;
        // Placed 15 points in from the right and centred vertically: on a 320×44 cell a 20×20
        // accessory lands at (285, 12) and the content view is left 285 wide.
        m_accessoryView->setFrame({ b.width() - 15 - s.width, (b.height() - s.height) / 2, s.width, s.height });
        accessoryWidth = s.width + 15;
    } else if (m_accessoryType != TableViewCellAccessoryType::None) {
        // A built-in accessory with no custom view reserves a fixed 33 points for the mark that
        // draw() adds.
        accessoryWidth = 33;
    }
    m_contentView->setFrame({ 0, 0, b.width() - accessoryWidth, b.height() });
    const double w = m_contentView->bounds().width();
    const double h = b.height();
    double x = 15;
    if (m_imageView->image()) {
        const Size s = m_imageView->image()->size();
        m_imageView->setFrame({ x, (h - s.height) / 2, s.width, s.height });
        x += s.width + 15;
    } else {
        m_imageView->setFrame({});
    }
    // Text gets what remains after the 15-point left margin, any image plus its trailing 15, and a
    // 15-point right margin, never below zero.
    const double room = std::max(0.0, w - x - 15);
    switch (m_style) {
    case TableViewCellStyle::Subtitle: {
        // The title and its detail are centred together; a row without a
        // detail has one line, centred as the title of a plain row is, not
        // raised over the room of a detail it does not show.
        const double top = lineHeight(m_textLabel->font());
        const double bottom = m_detailTextLabel->displayText().empty() ? 0 : lineHeight(m_detailTextLabel->font());
        // With line heights 22 and 15 in a 44-high cell, y = (44 − 22 − 15) / 2 = 3.5, so the
        // title spans 3.5 to 25.5 and the detail 25.5 to 40.5.
        const double y = (h - top - bottom) / 2;
        m_textLabel->setFrame({ x, y, room, top });
        m_detailTextLabel->setFrame({ x, y + top, room, bottom });
        break;
    }
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2: {
        // The detail keeps its measured one-line width up to half the room, and the title takes
        // the rest less a 5-point gap: with room 290 and detail 80, the title is 205 wide and the
        // detail starts at x + 210.
        const double detail = std::min(room / 2, measureText(m_detailTextLabel->text(), m_detailTextLabel->font(), {}, 1).width);
        m_textLabel->setFrame({ x, 0, room - detail - 5, h });
        m_detailTextLabel->setFrame({ x + room - detail, 0, detail, h });
        break;
    }
    default:
        m_textLabel->setFrame({ x, 0, room, h });
        break;
    }
}

void TableViewCell::draw(DrawList& list) const
{
    const Rect b = bounds();
    if ((m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None)
        list.add(DrawFill { { 0, 0, b.width(), b.height() }, m_selectionColor, 0 });
    const Color mark = Color::rgb255(199, 199, 204);
    // Marks are centred 19 points from the right edge, inside the 33 points that layout reserves.
    const double cx = b.width() - 15 - 4, cy = b.height() / 2;
    if (!m_accessoryView && m_accessoryType == TableViewCellAccessoryType::DisclosureIndicator) {
        list.add(DrawLine { { cx - 4, cy - 7 }, { cx + 3, cy }, mark, 2 });
        list.add(DrawLine { { cx + 3, cy }, { cx - 4, cy + 7 }, mark, 2 });
    } else if (!m_accessoryView && m_accessoryType == TableViewCellAccessoryType::Checkmark) {
        list.add(DrawLine { { cx - 8, cy }, { cx - 3, cy + 5 }, tintColor(), 2 });
        list.add(DrawLine { { cx - 3, cy + 5 }, { cx + 5, cy - 6 }, tintColor(), 2 });
    }
    if (m_showsSeparator)
        list.add(DrawLine { { m_separatorInset.left, b.height() - 0.25 }, { b.width() - m_separatorInset.right, b.height() - 0.25 },
                            m_separatorColor, 0.5 });
}

namespace {
TableView* tableOf(const View* cell)
{
    // Walks every ancestor, so the table is found even with views between it and the cell.
    for (View* v = cell->superview(); v; v = v->superview())
        if (auto* table = dynamic_cast<TableView*>(v))
            return table;
    return nullptr;
}
} // namespace

void TableViewCell::touchesBegan(const Touch&)
{
    // Only a cell inside a table that allows selection highlights.
    if (auto* table = tableOf(this); table && table->allowsSelection())
        setHighlighted(true);
}

// Does nothing, so a finger that slides keeps the highlight until the touch ends or is cancelled.
void TableViewCell::touchesMoved(const Touch&) {}

void TableViewCell::touchesEnded(const Touch&)
{
    setHighlighted(false);
    if (auto* table = tableOf(this))
        table->cellWasTapped(*this);
}

void TableViewCell::touchesCancelled(const Touch&)
{
    // Clears the highlight without reporting a tap.
    setHighlighted(false);
}

} // namespace ui
