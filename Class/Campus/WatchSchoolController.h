#pragma once
// The campus information tab: the school's advertisements in a carousel over
// seven buttons (introduction, colleges, rules, services, history, bus, map).
// While the tab exists, a saved profile form makes it fetch the student's
// record again, quietly.

#include "Class/Campus/PagerTab.h"

#include "Class/Core/Widgets/CycleScrollView.h"
#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/ScrollView.h"

#include <array>
#include <memory>
#include <string>

struct ApiReply;

class WatchSchoolController : public SuperViewController, public PagerTab, public CycleScrollViewDelegate {
public:
    SCREEN_CLASS(WatchSchoolController)

    // One campus button: its title, pictures (normal and highlighted) and label colour.
    struct CampusButton {
        int tag;
        const char* title;
        const char* picture;
        const char* highlightedPicture;
        ui::Color labelColor;
    };
    static const std::array<CampusButton, 7>& campusButtons();
    static constexpr int kFirstButtonTag = 1001;
    static constexpr const char* kBannerPageTitle = "内容";
    // The carousel and the button area are drawn 320 points wide on every screen.
    static constexpr double kContentWidth = 320;

    void loadImages1();
    void changeMessage();
    void getStudentInfo();
    void setupButton(ui::ScrollView& scrollView);
    void btnClick(ui::Button& sender);
    void getherData();

    // CycleScrollViewDelegate
    void cycleScrollView(CycleScrollView& cycleScrollView, int didSelectImageView) override;

    const CycleScrollViewPtr& scrollView() const { return m_scrollView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return m_activityView; }
    const std::vector<BannerList>& bannerImagesName() const { return m_bannerImagesName; }
    const std::shared_ptr<ui::ScrollView>& buttonsView() const { return m_buttonsView; }

protected:
    void screenDidLoad() override;

private:
    void adsDidReply(const ApiReply& reply);

    CycleScrollViewPtr m_scrollView;
    std::shared_ptr<ui::ActivityIndicatorView> m_activityView;
    std::shared_ptr<ui::ScrollView> m_buttonsView;
    std::vector<BannerList> m_bannerImagesName; // what the carousel was given: the first banner reply as element 0
    foundation::ObserverToken m_profileSaved;
};
