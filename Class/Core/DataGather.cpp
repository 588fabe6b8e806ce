/*
 * Hands the start and end texts, in that order, to statisticsTimeDiff.
 */
#include "Class/Core/DataGather.h"

#include "Class/Core/StatisticsTime.h"

double DataGather::mxGetStringTimeDiff(const std::string& timeS, const std::string& timeE) const
{
    return statisticsTimeDiff(timeS, timeE);
}
