#pragma once
// The about page of the side menu: the app's icon and version, the check for
// a newer build and the way to the feedback form.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>

struct ApiReply;

class fankuiViewController : public SuperViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::AlertViewDelegate {
public:
    SCREEN_CLASS(fankuiViewController)

    std::shared_ptr<ui::TableView> aboutTableView;
    int scroH { 0 };
    std::string versionUpdateUrl;
    std::string newest_version;

    void getUpdateInfo();
    // Only addresses the update may open: http, https and the App Store's itms-apps.
    static bool isDownloadAddress(const std::string& url);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    static constexpr long long kBuildNumber = 20150707;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    void createHeadImageView(ui::View& content);
    void createTableView(ui::View& content);
    void createERImageView(ui::View& content);
    void updateDidReply(const ApiReply& reply);
};
