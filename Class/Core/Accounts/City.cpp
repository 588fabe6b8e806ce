/*
 * Builds a City from one JSON element through its "city" and "cityId" keys.
 */
#include "Class/Core/Accounts/City.h"

City City::fromJson(const foundation::Json& element)
{
    City city;
    city.city = foundation::textOf(element, "city");
    city.cityId = foundation::int64Of(element, "cityId");
    return city;
}
