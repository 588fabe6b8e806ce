#pragma once
// The partner page screen: a partner's or the server's page opened with the
// student's identity and the partner signature appended, signed afresh at
// every appearance. The mini hall, snack shop and freshmen tiles open it.

#include "Class/Home/Partners/PartnerWebController.h"

class MINITingViewController : public PartnerWebController {
public:
    SCREEN_CLASS(MINITingViewController)

    static constexpr const char* kDefaultTitle = "迷你厅";
    static constexpr int kUsageBeaconType = 15;

    // The bar's title; the default title when empty.
    std::string txtTitle;

    void getherData();

protected:
    std::string barTitle() const override;
    void pageDidLoad() override;
    std::string pageAddress() override;
};
