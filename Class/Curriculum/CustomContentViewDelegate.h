#pragma once
// A tap on an empty cell of the week grid; the cell's tag is weekday × 1000 + period.

#include "Platform/UI/Controls/Button.h"

class CustomContentViewDelegate {
public:
    enum class Callback { selectContentViewAction };

    virtual ~CustomContentViewDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }

    virtual void selectContentViewAction(ui::Button& cell) = 0;
};
