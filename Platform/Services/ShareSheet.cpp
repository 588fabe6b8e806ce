#include "Platform/Services/ShareSheet.h"

#include <algorithm>

namespace services {

std::string ShareSheet::titleOf(SharePlatform platform)
{
    switch (platform) {
    case SharePlatform::SinaWeibo:
        return "新浪微博";
    case SharePlatform::TencentWeibo:
        return "腾讯微博";
    case SharePlatform::WeChat:
        return "微信";
    case SharePlatform::QZone:
        return "QQ空间";
    }
    return {};
}

std::shared_ptr<ShareSheet> ShareSheet::show(const std::vector<PlatformConnection>& connections, Picked picked)
{
    auto sheet = std::make_shared<ShareSheet>();
    // A platform connected twice (plain and with its kit) is one row.
    for (const auto& connection : connections)
        if (std::ranges::find(sheet->m_platforms, connection.platform) == sheet->m_platforms.end())
            sheet->m_platforms.push_back(connection.platform);
    std::vector<std::string> titles;
    for (const auto platform : sheet->m_platforms)
        titles.push_back(titleOf(platform));
    sheet->m_picked = std::move(picked);
    sheet->m_sheet = ui::make<ui::ActionSheet>("", ui::WeakRef<ui::ActionSheetDelegate>(sheet), kCancelTitle, "",
                                               std::move(titles));
    sheet->m_sheet->showInView(nullptr);
    return sheet;
}

void ShareSheet::cancel()
{
    m_sheet->dismissWithClickedButtonIndex(m_sheet->cancelButtonIndex(), false);
}

void ShareSheet::withdraw()
{
    m_picked = nullptr;
    cancel();
}

void ShareSheet::didDismissWithButtonIndex(ui::ActionSheet&, int buttonIndex)
{
    // Whoever hears the pick may open the next sheet and drop this one.
    auto keep = shared_from_this();
    auto picked = std::move(m_picked);
    m_picked = nullptr;
    if (!picked)
        return;
    // The platforms' rows come first, in order; "取消" is last.
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(m_platforms.size())) {
        picked(std::nullopt);
        return;
    }
    picked(m_platforms[static_cast<size_t>(buttonIndex)]);
}

} // namespace services
