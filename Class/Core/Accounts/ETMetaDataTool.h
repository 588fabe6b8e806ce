#pragma once
// The process's one holder of the city list of "cities.json" (and of the
// full school list, which nothing fills in this version).

#include "Class/Core/Accounts/City.h"
#include "Class/Core/Accounts/School.h"

#include <filesystem>
#include <optional>
#include <vector>

class ETMetaDataTool {
public:
    // The single instance, made (and the cities loaded) on first use, also
    // when several threads ask at once.
    static ETMetaDataTool& sharedETMetaDataTool();

    std::vector<City> allCitiesArray;
    std::vector<School> allSchoolArray;

    // Empties the list and reads the file again; a missing or unreadable file leaves it empty.
    void loadCityData(const std::filesystem::path& file);
    void loadCityData();

    // The city with this id, if the list has it.
    std::optional<City> cityWithId(long long cityId) const;

    ETMetaDataTool(const ETMetaDataTool&) = delete;
    ETMetaDataTool& operator=(const ETMetaDataTool&) = delete;

private:
    ETMetaDataTool();
};
