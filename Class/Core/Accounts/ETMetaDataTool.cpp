/*
 * Fills the single instance's city list from the bundled "cities.json" as the instance is made,
 * and looks cities up in that list by id.
 */
#include "Class/Core/Accounts/ETMetaDataTool.h"

#include "Platform/Foundation/Paths.h"

#include <fstream>
#include <sstream>

ETMetaDataTool::ETMetaDataTool()
{
    loadCityData();
}

ETMetaDataTool& ETMetaDataTool::sharedETMetaDataTool()
{
    // A function-local static is made exactly once, even under concurrent first use.
    static ETMetaDataTool instance;
    return instance;
}

void ETMetaDataTool::loadCityData()
{
    loadCityData(foundation::Paths::resourcePath("cities.json"));
}

void ETMetaDataTool::loadCityData(const std::filesystem::path& file)
{
    allCitiesArray.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    // The whole file is read into one string so the JSON parser sees it all at once.
    text << in.rdbuf();
    const auto list = foundation::parseJson(text.str());
    if (!foundation::isList(list))
        return;
    for (const auto& element : list)
        allCitiesArray.push_back(City::fromJson(element));
}

std::optional<City> ETMetaDataTool::cityWithId(long long cityId) const
{
    // A linear scan that returns a copy of the first match, so with duplicate ids the earlier
    // entry wins.
    for (const auto& city : allCitiesArray)
        if (city.cityId == cityId)
            return city;
    return std::nullopt;
}
