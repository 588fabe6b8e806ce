#pragma once
// The two failure alerts that request handlers share. Each is a plain alert
// with one button that only closes it.

#include "Platform/UI/AlertView.h"

class StandardAlerts {
public:
    // A request completed without a decoded reply: "提示" / "连接服务器超时" / "确定".
    static ui::AlertViewPtr showServerTimeout();
    // A request failed (no connection, bad status, type or body):
    // "温馨提示" / "网络连接失败,请查看网络是否连接正常！" / "OK".
    static ui::AlertViewPtr showNetworkFailure();

    static constexpr const char* kServerTimeoutTitle = "提示";
    static constexpr const char* kServerTimeoutMessage = "连接服务器超时";
    static constexpr const char* kServerTimeoutButton = "确定";
    static constexpr const char* kNetworkFailureTitle = "温馨提示";
    static constexpr const char* kNetworkFailureMessage = "网络连接失败,请查看网络是否连接正常！";
    static constexpr const char* kNetworkFailureButton = "OK";
};
