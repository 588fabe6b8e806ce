/*
 * Shows a pop-up panel with a title, three result labels and a confirm button, and fills the
 * labels from one form POST to the WiFi-time server with the saved mobile number and the date from
 * wifiTimePopupDateNow. timeDidReply hides the HUD, then alerts, writes kNoDataText, or stores the
 * parsed minutes in array1 and writes them. The confirm button and the panel's close request both
 * close the pop-up with the animation.
 */
#include "Class/Wifi/WifitestViewController.h"

#include "Class/Wifi/WifiTimeDate.h"

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UI/Controls/Button.h"

namespace {

// Builds one result row in the shared style: 140 points wide at x 60, which centres it in the
// 260-point panel, at the given y; the rows sit at 55, 100 and 145, 45 points apart.
ui::LabelPtr resultLabel(double y)
{
    auto label = ui::make<ui::Label>(ui::Rect { 60, y, 140, 40 });
    label->setFont(ui::Font::systemFont(15));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

} // namespace

void WifitestViewController::screenDidLoad()
{
    array1.clear();
    buildHUD(HudPlace::OnPopup);
    // The request goes out before the panel exists; the labels its reply fills are built by
    // baseSetting on the next line.
    getWIFITime();
    baseSetting();
}

void WifitestViewController::getWIFITime()
{
    showHUD("加载中...");
    const std::string mobile = foundation::UserDefaults::standard().stringForKey("mobile");
    const std::string url = ApiRequest::joinUrl(foundation::Settings::get("WIFI_TIME_POPUP_URL"), "rate_query/Interview");
    auto self = retain(*this);
    net::HttpClient::shared().postForm(url, { { "phone", mobile }, { "date", wifiTimePopupDateNow() } },
                                       [self](net::HttpResult& result) { self->timeDidReply(ApiReply::from(std::move(result))); });
}

void WifitestViewController::timeDidReply(const ApiReply& reply)
{
    hideHUD();
    // An empty reply gets a timeout alert and leaves the labels as they are; a failed one shows
    // kNoDataText in the total row only.
    if (reply.isEmpty()) {
        AlertText { "提示", "连接服务器超时", "确定" }.show();
        return;
    }
    if (reply.isFailure()) {
        if (alltimeLabel)
            alltimeLabel->setText(kNoDataText);
        return;
    }
    array1.push_back(WifiTimeMinutes::fromReply(reply));
    const auto& minutes = array1.back();
    // The three labels are set together in addSubviewsOfPopview, so the check on alltimeLabel
    // stands for all three; minutes not marked shown are stored in array1 but not written.
    if (!minutes.shown || !alltimeLabel)
        return;
    alltimeLabel->setText("总时长：" + minutes.CumulationTotall + "分钟");
    timeLabel->setText("在线时长：" + minutes.CumulationAlready + "分钟");
    lastTimeLabel->setText("剩余时长：" + minutes.CumulationLeft + "分钟");
}

void WifitestViewController::baseSetting()
{
    buildCover();
    auto panel = ui::make<WifiView>(ui::Rect {});
    panel->setBounds({ 0, 0, 260, 250 });
    panel->setCenter(view()->frame().center());
    panel->delegate = ui::WeakRef<wifiViewDelegate>(this);
    view()->addSubview(panel);
    popView = panel;
    addSubviewsOfPopview();
}

void WifitestViewController::addSubviewsOfPopview()
{
    auto panel = popView.lock();
    if (!panel)
        return;
    auto title = ui::make<ui::Label>(ui::Rect { 60, 10, 140, 40 });
    title->setText("wifi时长统计");
    title->setFont(ui::Font::systemFont(20));
    title->setTextAlignment(ui::TextAlignment::Center);
    panel->addSubview(title);

    alltimeLabel = resultLabel(55);
    timeLabel = resultLabel(100);
    lastTimeLabel = resultLabel(145);
    panel->addSubview(alltimeLabel);
    panel->addSubview(timeLabel);
    panel->addSubview(lastTimeLabel);

    // The panel's height is read while the bounce holds it at 1.1.
    auto confirm = ui::make<ui::Button>(ui::Rect { 15, panel->frame().height() - 85, 230, 40 });
    confirm->setTitle("确定");
    confirm->setTitleColor(ui::Color::white());
    confirm->titleLabel()->setFont(ui::Font::systemFont(14));
    confirm->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(76, 195, 147)));
    confirm->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(173, 173, 173)), ui::ControlState::Highlighted);
    confirm->layer().setCornerRadius(6);
    confirm->setClipsToBounds(true);
    confirm->addTarget(this, &WifitestViewController::registerClick, ui::ControlEvents::TouchUpInside);
    panel->addSubview(confirm);

    auto separator = ui::make<ui::View>(ui::Rect { 0, 46, view()->bounds().width(), 1 });
    separator->setBackgroundColor(ui::Color::lightGray());
    panel->addSubview(separator);
}

void WifitestViewController::registerClick()
{
    close(Closing::Animated);
}
