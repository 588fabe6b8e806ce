#pragma once
// The plain root screen the program shows until its start-up screens exist:
// a title, a button that shows an alert, a text field, a picture and a short
// list, enough to drive by script and to see in the window.

#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <memory>

class DemoRootViewController : public ui::ViewController {
public:
    std::string className() const override { return "DemoRootViewController"; }
    void viewDidLoad() override;

    static constexpr const char* kTitle = "Velmora";
    static constexpr const char* kAlertButtonTitle = "显示提醒";
    static constexpr const char* kAlertTitle = "提示";
    static constexpr const char* kAlertMessage = "欢迎使用 Velmora";
    static constexpr const char* kAlertOk = "确定";
    static constexpr const char* kFieldPlaceholder = "请输入手机号";
    static constexpr const char* kPictureName = "login_logo";

private:
    void showAlert();
    std::shared_ptr<ui::TableViewDataSource> m_rows;
};
