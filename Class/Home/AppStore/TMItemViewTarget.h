#pragma once
// What an app grid item tells its target when it is tapped. A target that
// declines the callback through answers() is never asked.

#include "Class/Home/AppStore/playappfirst.h"

class TMItemViewTarget {
public:
    enum class Callback { playAppClicked };

    virtual ~TMItemViewTarget() = default;
    virtual bool answers(Callback /*callback*/) const { return true; }
    // app: the item's kept app (may be null when none was set).
    virtual void playAppClicked(const playappfirstPtr& /*app*/) {}
};
