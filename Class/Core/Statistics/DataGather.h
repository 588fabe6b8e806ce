#pragma once
// The stand-alone form of the page-visit duration.

#include <string>

class DataGather {
public:
    // Seconds from timeS to timeE, both statistics time texts.
    double mxGetStringTimeDiff(const std::string& timeS, const std::string& timeE) const;
};
