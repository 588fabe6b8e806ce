#pragma once
// The news page "扒新闻": the product's news site in the partner page frame.
// No screen opens it; a layout may.

#include "Class/Home/Partners/PartnerWebController.h"

class BaXinWeiViewController : public PartnerWebController {
public:
    SCREEN_CLASS(BaXinWeiViewController)

    static constexpr const char* kTitle = "扒新闻";
    static constexpr int kUsageBeaconType = 11;

    // The usage beacon; nothing sends it yet.
    void getherData();

protected:
    std::string barTitle() const override { return kTitle; }
    std::string pageAddress() override;
};
