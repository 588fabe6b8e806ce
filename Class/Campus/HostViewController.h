#pragma once
// The campus pages: a three-tab pager with the school news, the general news
// and the campus information. It is the pager's data source and delegate, and
// sends the usage beacon (type 2) when it opens for a signed-in student.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controllers/TabPager.h"

#include <string>

class HostViewController : public ui::TabPagerController<SuperViewController>,
                           public ui::TabPagerDataSource,
                           public ui::TabPagerDelegate {
public:
    SCREEN_CLASS(HostViewController)

    // The home screen names this layout when it makes the pager; the pager
    // builds everything it shows itself, so the layout is empty.
    static constexpr const char* kLayoutName = "WatchSchoolController";
    static constexpr const char* kTitle = "爱校园";
    static constexpr int kBeaconType = 2;
    static constexpr double kIndicatorAlpha = 0.64;
    static constexpr double kTabFontSize = 13;

    // The pager the home screen opens: its view comes from the layout named.
    static std::shared_ptr<HostViewController> initWithNibName(const std::string& nibName = kLayoutName);
    void loadView() override;
    // Puts the empty layout in the registry unless one is there already.
    static void registerLayout();

    // The tab titles by index; any index past the second is the campus information.
    static std::string tabTitle(int index);

    void getherData();

    // ui::TabPagerDataSource
    int numberOfTabsForTabPager(ui::TabPager& pager) override;
    ui::ViewPtr viewForTabAtIndex(ui::TabPager& pager, int index) override;
    ui::ViewControllerPtr contentViewControllerForTabAtIndex(ui::TabPager& pager, int index) override;
    // ui::TabPagerDelegate
    double valueForOption(ui::TabPager& pager, ui::TabPagerOption option, double defaultValue) override;
    ui::Color colorForComponent(ui::TabPager& pager, ui::TabPagerComponent component, ui::Color defaultColor) override;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    std::string m_nibName;
};
