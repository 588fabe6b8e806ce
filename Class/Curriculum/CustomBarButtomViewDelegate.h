#pragma once
// A tap on the week bar (its arrow or its label): the arrow and the label.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"

class CustomBarButtomViewDelegate {
public:
    enum class Callback { customBarOnclickAction };

    virtual ~CustomBarButtomViewDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }

    virtual void customBarOnclickAction(ui::Button& arrow, ui::Label& week) = 0;
};
