#pragma once
// The side menu in the shell's right drawer: the student's header (background
// picture, avatar, name, sex icon) over the rows of config.plist and a red quit
// button. A tap on the avatar takes or picks a new picture, keeps it on the
// device and sends it for review.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controllers/ImagePickerController.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class RightViewController : public SuperViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::ActionSheetDelegate,
                            public ui::ImagePickerControllerDelegate {
public:
    SCREEN_CLASS(RightViewController)

    struct MenuRow {
        std::string icon;
        std::string title;
    };

    // The layout's outlets.
    std::shared_ptr<ui::ImageView> topimageView;
    std::shared_ptr<ui::ImageView> personImage;
    std::shared_ptr<ui::View> PersonView;
    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<ui::View> topView;

    const std::vector<MenuRow>& rows() const { return m_rows; }
    std::shared_ptr<ui::ImageView> sexIcon() const { return m_sexIcon; }
    std::shared_ptr<ui::Label> starsLabel() const { return m_starsLabel; }

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void laodData();
    void outApp();
    void shareToSocial(ui::View* anchor);
    void loginSuccessNotice();
    void changeMessage();
    void onefingerswip();
    void takePhoto();
    void LocalPhoto();
    void postImageUrl();
    void btnClick() {}

    // ui::TableViewDataSource / ui::TableViewDelegate
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // ui::ActionSheetDelegate
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    // ui::ImagePickerControllerDelegate
    void didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                               const ui::PickedMedia& editingInfo) override;

    static constexpr double kMenuWidth = 280;
    static constexpr double kQuitSeconds = 1.0;
    static constexpr const char* kQuitTitle = "退出Velmora";
    static constexpr const char* kReviewMessage = "头像上传成功，审核中";

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    void buildHeader();
    void buildTable();
    void showSexIcon();
    // The picture the avatar shows when there is no address to load it from.
    static media::ImagePtr localAvatar();
    void openLoginPopup();
    // The saved avatar's PNG to the picture upload, its address then sent for review.
    void uploadAvatar(std::string png);
    void headDidReply(const ApiReply& reply);

    std::vector<MenuRow> m_rows;
    std::shared_ptr<ui::ImageView> m_sexIcon;
    std::shared_ptr<ui::Label> m_starsLabel;
    foundation::ObserverToken m_loginObserver;
    foundation::ObserverToken m_profileObserver;
};
