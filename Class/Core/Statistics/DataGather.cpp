/*
 * Passes both texts to statisticsTimeDiff and returns its seconds unchanged.
 */
#include "Class/Core/Statistics/DataGather.h"

#include "Class/Core/Statistics/StatisticsTime.h"

double DataGather::mxGetStringTimeDiff(const std::string& timeS, const std::string& timeE) const
{
    return statisticsTimeDiff(timeS, timeE);
}
