#pragma once
// What an activity row reports: a tap on its like button, whose tag is the
// row. A delegate may decline the callback through answers(); the cell then
// sends nothing.

#include "Platform/UI/Controls/Button.h"

class actiTableViewCellDelegate {
public:
    enum class Callback { actiTableViewCellButtonDidClick };

    virtual ~actiTableViewCellDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }

    virtual void actiTableViewCellButtonDidClick(ui::Button& sender) = 0;
};
