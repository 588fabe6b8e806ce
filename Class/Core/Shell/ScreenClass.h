#pragma once
// One line in each screen's header names its class, for page visits, click
// events and layouts named after the class:
//     SCREEN_CLASS(HomeViewController)

#include <string>

#define SCREEN_CLASS(Name)                                                                                             \
    std::string className() const override { return #Name; }
