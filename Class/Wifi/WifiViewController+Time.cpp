// The WiFi-time query: the minutes the student's number has been online, into the panel's message label.

#include "Class/Wifi/WifiViewController.h"

#include "Class/Wifi/WifiTimeDate.h"
#include "Class/Wifi/WifiTimeReplies.h"

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/Retain.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HttpClient.h"

#include <regex>

namespace {

// regex_match needs the whole string to match: one of seven three-digit prefixes followed by
// exactly eight digits, 11 digits in all. An absent number fails.
bool isSupportedNumber(const std::optional<std::string>& mobile)
{
    static const std::regex pattern("(133|153|180|181|189|177|170)[0-9]{8}");
    return mobile && std::regex_match(*mobile, pattern);
}

} // namespace

void WifiViewController::getWIFITime()
{
    // The number is read from user defaults under "mobile". If there is none, or it is
    // unsupported, the query stops with an alert and sends no request.
    const auto mobile = foundation::UserDefaults::standard().stringForKeyIfPresent("mobile");
    if (!isSupportedNumber(mobile)) {
        AlertText { "提示", "查询功能暂时只支持Korvel号码", "确定" }.show();
        return;
    }
    // A previous query's HUD is removed before a new one is made, so repeated taps do not stack
    // HUDs.
    if (progressHUD1)
        progressHUD1->removeFromSuperview();
    progressHUD1 = ui::make<ui::ProgressHUD>(view()->bounds());
    progressHUD1->setMinSize({ 115, 115 });
    if (timerContentView)
        timerContentView->addSubview(progressHUD1);
    progressHUD1->setLabelText("正在查询请稍后");
    progressHUD1->show(true);

    net::HttpRequest request;
    request.method = "GET";
    // The server base comes from the WIFI_TIME_URL setting, and the date uses the zero-padded
    // query form.
    request.url = ApiRequest::joinUrl(foundation::Settings::get("WIFI_TIME_URL"), "rate_query/FlowQueryServlet");
    request.query = { { "phone", *mobile }, { "date", wifiTimeQueryDateNow() } };
    request.acceptedContentTypes = { "text/html" };
    // A reply after the screen is gone does nothing.
    std::weak_ptr<WifiViewController> weakSelf = weakly(*this);
    net::HttpClient::shared().send(std::move(request), [weakSelf](net::HttpResult& result) {
        if (auto self = weakSelf.lock())
            self->queryDidReply(ApiReply::from(std::move(result)));
    });
}

// Hides the HUD first, then sorts the reply. An empty reply shows the timeout alert and a failure
// shows the network-error alert. Code 1 puts its message into the panel label, and anything else
// shows the no-data alert.
void WifiViewController::queryDidReply(const ApiReply& reply)
{
    if (progressHUD1)
        progressHUD1->hide(true);
    if (reply.isEmpty()) {
        AlertText { "提示", "连接服务器超时", "确定" }.show();
        return;
    }
    if (reply.isFailure()) {
        AlertText { "提示", "网络错误", "确定" }.show();
        return;
    }
    const auto answer = WifiTimeQueryAnswer::fromReply(reply);
    if (answer.found) {
        // The message reaches the panel label only if the panel has been laid out; otherwise it is
        // dropped without an alert.
        if (lasttime)
            lasttime->setText(answer.msg);
        return;
    }
    AlertText { "查询结果", "暂时没有数据", "确定" }.show();
}
