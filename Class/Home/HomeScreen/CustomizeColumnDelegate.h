#pragma once
// What the column customiser tells the screen that opened it: the columns
// shown, when it is left with nothing unsaved. A delegate that declines the
// callback through answers() is sent nothing.

#include "Class/Home/HomeScreen/ColumnItemModel.h"

class CustomizeColumnDelegate {
public:
    enum class Callback { completeSelectionColumnWithResultArray };

    virtual ~CustomizeColumnDelegate() = default;

    // Whether the delegate takes the callback; it does unless it says otherwise.
    virtual bool answers(Callback /*callback*/) const { return true; }
    // The shown group, in tile order.
    virtual void completeSelectionColumnWithResultArray(const ColumnList& /*resultArray*/) {}
};
