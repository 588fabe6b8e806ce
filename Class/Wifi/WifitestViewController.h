#pragma once
// The WiFi time pop-up: a panel over the current screen that asks the
// WiFi-time query server for the student's total, used and remaining WiFi
// minutes and shows them. No screen offers it yet; it is opened over a
// navigation controller with PopupController::openOver.

#include "Class/Core/Shell/PopupController.h"
#include "Class/Wifi/WifiTimeReplies.h"
#include "Class/Wifi/WifiView.h"
#include "Class/Wifi/wifiViewDelegate.h"

#include "Platform/UI/Text/Label.h"

#include <memory>
#include <vector>

struct ApiReply;

class WifitestViewController : public PopupController, public wifiViewDelegate {
public:
    SCREEN_CLASS(WifitestViewController)

    static constexpr const char* kNoDataText = "暂时没有数据";

    // Not owned: the view hierarchy keeps it.
    std::weak_ptr<WifiView> popView;
    ui::LabelPtr alltimeLabel;
    ui::LabelPtr timeLabel;
    ui::LabelPtr lastTimeLabel;
    std::vector<WifiTimeMinutes> array1; // the replies received, in order

    void getWIFITime();
    void baseSetting();
    void addSubviewsOfPopview();
    void registerClick();
    // The panel's close request (and the pop-up base's close button): closes with the animation.
    void popViewCloseBtnDidClick() override { registerClick(); }

protected:
    void screenDidLoad() override;

private:
    void timeDidReply(const ApiReply& reply);
};
