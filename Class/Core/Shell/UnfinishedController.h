#pragma once
// The page-under-design screen that screen layouts may use.

#include "Class/Core/Shell/SuperViewController.h"

class UnfinishedController : public SuperViewController {
public:
    SCREEN_CLASS(UnfinishedController)
    void screenDidLoad() override;
};
