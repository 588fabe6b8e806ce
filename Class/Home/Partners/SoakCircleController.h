#pragma once
// The discounts page "抢优惠": a fixed partner page, open to every student.

#include "Class/Home/Partners/PartnerWebController.h"

class SoakCircleController : public PartnerWebController {
public:
    SCREEN_CLASS(SoakCircleController)

    static constexpr const char* kTitle = "抢优惠";
    static constexpr int kUsageBeaconType = 14;

    void getherData();

protected:
    std::string barTitle() const override { return kTitle; }
    void viewBuilt() override;
    std::string pageAddress() override;
};
