#pragma once
// The page shown for features that are not open yet: a back button and the
// "notopen" picture over the whole view.

#include "Platform/UI/ViewController.h"

class testViewController : public ui::ViewController {
public:
    std::string className() const override { return "testViewController"; }
    void viewDidLoad() override;

private:
    void back();
};
