#pragma once
// The sharing client's share sheet: an action sheet over the window that
// lists the platforms the app connected, each once and in the order it
// connected them, and "取消". It tells its owner which row the person
// picked, once, after the sheet has gone; the owner decides what that
// means. It sends nothing anywhere.

#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/ActionSheet.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

class ShareSheet : public ui::ActionSheetDelegate, public std::enable_shared_from_this<ShareSheet> {
public:
    // The platform picked, or nullopt for "取消".
    using Picked = std::function<void(std::optional<SharePlatform> platform)>;

    static constexpr const char* kCancelTitle = "取消";
    // The row's title: "新浪微博", "腾讯微博", "微信", "QQ空间".
    static std::string titleOf(SharePlatform platform);

    // Shows the sheet over the first window at once.
    static std::shared_ptr<ShareSheet> show(const std::vector<PlatformConnection>& connections, Picked picked);

    bool isVisible() const { return m_sheet->isVisible(); }
    const std::shared_ptr<ui::ActionSheet>& actionSheet() const { return m_sheet; }
    // Takes the sheet away as "取消" would.
    void cancel();
    // Takes the sheet away and tells nobody.
    void withdraw();

    void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

private:
    std::vector<SharePlatform> m_platforms;
    Picked m_picked;
    std::shared_ptr<ui::ActionSheet> m_sheet;
};

} // namespace services
