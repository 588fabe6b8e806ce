/*
 * Declares the personal centre controller, which is also the delegate of its avatar action sheet
 * and its image picker. getStudentInfo, studentDidReply and storeProfile make up the profile
 * fetch, and storeProfile then calls placeLookup to refresh the birthplace. The label and image
 * fields are null until buildCard, called from viewDidLoad, fills them.
 */
#pragma once
// The personal centre: the student's card (avatar, name, sex, birthplace,
// school) over two rows, "我的大学" (the registration pop-up) and "我的信息"
// (the profile form). The avatar chosen here stays on the device.

#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/ImagePickerController.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/TableViewController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct ApiReply;
class StudentRecord;

class PersonalCenterController : public ui::TableViewController,
                                 public ui::ActionSheetDelegate,
                                 public ui::ImagePickerControllerDelegate {
public:
    PersonalCenterController() : ui::TableViewController(ui::TableViewStyle::Plain) {}
    SCREEN_CLASS(PersonalCenterController)

    std::shared_ptr<ui::View> headerView;
    // The round avatar, set by buildCard, showDefaultAvatar and the picker.
    std::shared_ptr<ui::ImageView> iconImage;
    // Set from AvatarPicture::path in viewDidLoad.
    std::filesystem::path iconPath;
    // Filled only when a saved avatar is found at build time.
    std::shared_ptr<ui::Label> sexlabel;
    std::shared_ptr<ui::Label> birthplace;
    std::shared_ptr<ui::Label> school;
    // One row under the card: its picture and its title.
    struct Row {
        std::string icon;
        std::string title;
    };
    // The order of the rows decides what didSelectRowAtIndexPath opens: index 0 is the university
    // row and index 1 is the profile form.
    std::vector<Row> datas;
    // Shown while the student fetch runs and hidden when its reply arrives.
    ui::ProgressHUDPtr progressHUD;

    // Set once by buildCard; storeProfile does not refresh it.
    std::shared_ptr<ui::Label> nameLabel() const { return m_nameLabel; }

    void getStudentInfo();
    void placeLookup();
    void getdata();
    void onefingerswip();
    void takePhoto();
    void LocalPhoto();

    void viewDidLoad() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    void didFinishPickingImage(ui::ImagePickerController& picker, media::ImagePtr image,
                               const ui::PickedMedia& editingInfo) override;

    // The header's height. Its width is the table's width.
    static constexpr double kHeaderHeight = 235;

private:
    void buildCard();
    void showDefaultAvatar(bool female);
    void studentDidReply(const ApiReply& reply);
    void storeProfile(const StudentRecord& profile);

    std::shared_ptr<ui::Label> m_nameLabel;
    // Holds the kSchoolInfo observer that runs getStudentInfo.
    foundation::ObserverToken m_schoolInfoObserver;
};
