#pragma once
// The second tab of the campus pages: the general news (type 2).

#include "Class/Campus/SchoolNewsTab.h"

class LookAllSchoolViewController : public SchoolNewsTab {
public:
    SCREEN_CLASS(LookAllSchoolViewController)
    LookAllSchoolViewController() : SchoolNewsTab(2) {}
};
