/*
 * Builds a Province from one JSON element: its "state" name, plus each "cities" element mapped
 * through City::fromJson in order.
 */
#include "Class/Core/Accounts/Province.h"

Province Province::fromJson(const foundation::Json& element)
{
    Province province;
    province.state = foundation::textOf(element, "state");
    const auto& cities = foundation::member(element, "cities");
    if (foundation::isList(cities)) {
        for (const auto& city : cities)
            province.cities.push_back(City::fromJson(city));
    }
    return province;
}
