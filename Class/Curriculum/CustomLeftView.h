#pragma once
// The period numbers 1 to 12 down the left of the week grid.

#include "Platform/UI/Views/View.h"

class CustomLeftView : public ui::View {
public:
    CustomLeftView();
    std::string className() const override { return "CustomLeftView"; }
};
