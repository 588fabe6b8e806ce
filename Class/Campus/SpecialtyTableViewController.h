#pragma once
// The specialties of one college: one line for a specialty without a
// direction, two with one. A row opens the specialty's page.

#include "Class/Campus/CampusListController.h"

#include "Class/Core/Shell/ScreenClass.h"

#include <string>

class SpecialtyTableViewController : public CampusListController {
public:
    SCREEN_CLASS(SpecialtyTableViewController)

    static constexpr double kRowHeight = 50;

    std::string specialtyId; // the college, sent as "college_id"

    void getSpecialtyList();

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void viewDidLoad() override;

protected:
    void firstLoad() override { getSpecialtyList(); }
};
