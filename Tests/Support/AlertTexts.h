#pragma once

// The standard alerts as a test expects them, written once: "title|message|button"
// as ScreenTest::visibleAlert() reads a shown alert, and the parts alone.

namespace testsupport {

// A request that ended without a decoded reply.
inline constexpr const char* kServerTimeoutAlert = "提示|连接服务器超时|确定";
inline constexpr const char* kServerTimeoutMessage = "连接服务器超时";

// A request that failed: no connection, a bad status, type or body.
inline constexpr const char* kNetworkFailureAlert = "温馨提示|网络连接失败,请查看网络是否连接正常！|OK";
inline constexpr const char* kNetworkFailureMessage = "网络连接失败,请查看网络是否连接正常！";

} // namespace testsupport
