/*
 * Lists one college's specialties. firstLoad requests "School/getSpecialtyList" with the college
 * id, signing that field. Each cell comes from the shared campus list helper and gets two tagged
 * labels, one for the name and one for the direction, which a reused cell finds again by tag. A
 * tap opens the specialty's description page.
 */
#include "Class/Campus/SpecialtyTableViewController.h"

#include "Class/Campus/CampusNavigation.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/UI/Text/Label.h"

namespace {

// Tags by which rowLabel finds the labels already in a reused cell's content view.
constexpr int kNameTag = 101;
constexpr int kDirectTag = 102;

// Returns the content view's label under tag, else adds a new styled one, so a cell holds at most
// one label per tag however often it is reused.
std::shared_ptr<ui::Label> rowLabel(ui::View& content, int tag)
{
    // viewWithTag yields a raw pointer; shared_from_this returns the existing owning pointer
    // rather than making a second owner.
    if (auto* known = dynamic_cast<ui::Label*>(content.viewWithTag(tag)))
        return std::static_pointer_cast<ui::Label>(known->shared_from_this());
    auto label = ui::make<ui::Label>();
    label->setTag(tag);
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(15));
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(ui::TextAlignment::Left);
    content.addSubview(label);
    return label;
}

} // namespace

void SpecialtyTableViewController::viewDidLoad()
{
    setUpList(false);
}

void SpecialtyTableViewController::getSpecialtyList()
{
    requestRows({ .path = "School/getSpecialtyList", .fields = { { "college_id", specialtyId } }, .signs = { "college_id" } },
                0);
}

ui::TableViewCellPtr SpecialtyTableViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath)
{
    auto cell = campuslist::standardCell(tableView, ui::TableViewCellStyle::Subtitle, "jt1.png", "tableViewAccessory.png");
    // row gives null for an index with no item; the row then shows empty texts.
    const auto* item = row(indexPath.row);
    const std::string specialty = item ? item->name : std::string();
    const std::string direct = item ? item->direct : std::string();
    auto& content = *cell->contentView();
    auto nameLabel = rowLabel(content, kNameTag);
    auto directLabel = rowLabel(content, kDirectTag);
    nameLabel->setText(specialty);
    // A reused cell shows only this row's texts.
    directLabel->setText(direct);
    directLabel->setHidden(direct.empty());
    // One line: the name sits centred in the 50-point row (y 10, 30 high). Two lines: the name at
    // y 5 and the direction at y 30, each 20 high.
    if (direct.empty()) {
        nameLabel->setFrame({ 60, 10, 200, 30 });
    } else {
        nameLabel->setFrame({ 60, 5, 200, 20 });
        directLabel->setFrame({ 60, 30, 200, 20 });
    }
    return cell;
}

double SpecialtyTableViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

void SpecialtyTableViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A tap on an index with no item only deselects.
    if (const auto* item = row(indexPath.row))
        campus::openWebPage(this, item->name, item->descp_url);
}
