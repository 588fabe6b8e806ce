#pragma once
// The plain alerts that request handlers and forms share. Each has one button
// that only closes it.

#include "Platform/UI/Controllers/AlertView.h"

#include <string>

struct AlertText {
    std::string title;
    std::string message;
    std::string button { "确定" };

    ui::AlertViewPtr show() const;
};

class StandardAlerts {
public:
    // A request completed without a decoded reply: "提示" / "连接服务器超时" / "确定".
    static AlertText serverTimeout() { return { kServerTimeoutTitle, kServerTimeoutMessage, kServerTimeoutButton }; }
    // A request failed (no connection, bad status, type or body):
    // "温馨提示" / "网络连接失败,请查看网络是否连接正常！" / "OK".
    static AlertText networkFailure() { return { kNetworkFailureTitle, kNetworkFailureMessage, kNetworkFailureButton }; }

    static ui::AlertViewPtr showServerTimeout() { return serverTimeout().show(); }
    static ui::AlertViewPtr showNetworkFailure() { return networkFailure().show(); }
    // "提示" / message / "确定": a form's complaint or a server's refusal.
    static ui::AlertViewPtr showPrompt(const std::string& message) { return AlertText { "提示", message }.show(); }
    // "提示" / "保存失败" / "确定": what the student asked to keep could not be
    // written (a full or read-only disk); nothing of it was kept.
    static ui::AlertViewPtr showSaveFailed() { return showPrompt(kSaveFailedMessage); }

    static constexpr const char* kServerTimeoutTitle = "提示";
    static constexpr const char* kServerTimeoutMessage = "连接服务器超时";
    static constexpr const char* kServerTimeoutButton = "确定";
    static constexpr const char* kNetworkFailureTitle = "温馨提示";
    static constexpr const char* kNetworkFailureMessage = "网络连接失败,请查看网络是否连接正常！";
    static constexpr const char* kNetworkFailureButton = "OK";
    static constexpr const char* kSaveFailedMessage = "保存失败";
};
