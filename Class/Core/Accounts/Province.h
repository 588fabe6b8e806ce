#pragma once
// One province of the bundle's "provinceCity.json": its name and its cities,
// the two wheels of the registration's native place.

#include "Class/Core/Accounts/City.h"

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

class Province {
public:
    std::string state;
    std::vector<City> cities;

    // Maps an element of "provinceCity.json"; a "cities" that is no list means none.
    static Province fromJson(const foundation::Json& element);
};
