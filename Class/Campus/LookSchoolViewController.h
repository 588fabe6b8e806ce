#pragma once
// The first tab of the campus pages: the school's own news (type 1).

#include "Class/Campus/SchoolNewsTab.h"

class LookSchoolViewController : public SchoolNewsTab {
public:
    SCREEN_CLASS(LookSchoolViewController)
    LookSchoolViewController() : SchoolNewsTab(1) {}
};
