#pragma once
// The page-under-design screen that screen layouts may use.

#include "Class/Core/SuperViewController.h"

class UnfinishedController : public SuperViewController {
public:
    std::string className() const override { return "UnfinishedController"; }
    void viewDidLoad() override;
};
