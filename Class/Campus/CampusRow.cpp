/*
 * Reads one list reply element into a CampusRow, field by field through the foundation accessors;
 * an element that is no object gives no row.
 */
#include "Class/Campus/CampusRow.h"

std::optional<CampusRow> CampusRow::fromReplyElement(const foundation::Json& element)
{
    if (!foundation::isObject(element))
        return std::nullopt;
    CampusRow row;
    row.id = foundation::textOf(element, "id");
    // "id" is read twice: as text for id and as a number for pagingId.
    row.pagingId = foundation::int64Of(element, "id");
    row.name = foundation::textOf(element, "name");
    row.direct = foundation::textOf(element, "direct");
    row.create_time = foundation::textOf(element, "create_time");
    row.url = foundation::optionalTextOf(element, "url");
    row.descp_url = foundation::optionalTextOf(element, "descp_url");
    row.hasDescription = foundation::has(element, "descp_url");
    return row;
}
