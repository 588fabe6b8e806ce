#pragma once
// One list of the campus information tab, configured by its opener: the
// colleges, the rule categories, the public services or the school history.
// A row opens the college's specialties, the category's rules, or its page.

#include "Class/Campus/CampusListController.h"

#include "Class/Core/Shell/ScreenClass.h"

#include <string>

class WSTableViewController : public CampusListController {
public:
    SCREEN_CLASS(WSTableViewController)

    // What a row tap opens.
    enum Tag { Specialties = 2, Rules = 3, WebPage = 4 };
    // The list configuration: the one field the request sends ("key" = "value"),
    // the action and what a row opens.
    struct Params {
        std::string key;
        std::string value;
        std::string actionName;
        int tag { 0 };
    };
    Params params;

    void getMajorDataWithDictionary();

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void viewDidLoad() override;

protected:
    void firstLoad() override { getMajorDataWithDictionary(); }
};
