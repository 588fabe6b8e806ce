#pragma once
// One city of the bundle's "cities.json" (and of a province's "cities" in
// "provinceCity.json"): its name and id (the id the profile's "place" holds).

#include "Platform/Foundation/Value.h"

#include <string>

class City {
public:
    std::string city;
    long long cityId { 0 };

    // Maps an element of either file by key name; missing keys stay empty or 0.
    static City fromJson(const foundation::Json& element);
};
