/*
 * Builds a StudentRecord from one JSON reply element by walking a table of key and member-pointer
 * pairs, so reading a record by key and the profile's save order both come from that one table.
 * fromReply lets only object replies through. The control-character flag is worked out once, over
 * the whole element, when the record is built.
 */
#include "Class/Core/Accounts/StudentRecord.h"

#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Requests/ApiReply.h"

// The table is a function-local static, built on first use. Its order is the order the fields are
// saved in, so reordering entries changes the save order. A new field needs the count 27 changed
// here and in the header.
const std::array<StudentRecord::Field, 27>& StudentRecord::fields()
{
    static const std::array<Field, 27> order { {
        { "birthday", &StudentRecord::birthday },
        { "bus_url", &StudentRecord::bus_url },
        { "clazz_id", &StudentRecord::clazz_id },
        { "clazz_name1", &StudentRecord::clazz_name1 },
        { "college_id", &StudentRecord::college_id },
        { "college_name", &StudentRecord::college_name },
        { "create_time", &StudentRecord::create_time },
        { "descp_url", &StudentRecord::descp_url },
        { "id", &StudentRecord::id },
        { "lat", &StudentRecord::lat },
        { "mobile", &StudentRecord::mobile },
        { "lng", &StudentRecord::lng },
        { "name", &StudentRecord::name },
        { "net_enrolling", &StudentRecord::net_enrolling },
        { "num", &StudentRecord::num },
        { "room", &StudentRecord::room },
        { "place", &StudentRecord::place },
        { "email", &StudentRecord::email },
        { "school_id", &StudentRecord::school_id },
        { "school_name", &StudentRecord::school_name },
        { "sex", &StudentRecord::sex },
        { "specialty_id", &StudentRecord::specialty_id },
        { "specialty_name", &StudentRecord::specialty_name },
        { "city_id", &StudentRecord::city_id },
        { "head", &StudentRecord::head },
        { "fav", &StudentRecord::fav },
        { "other", &StudentRecord::other },
    } };
    return order;
}

std::optional<StudentRecord> StudentRecord::fromReplyElement(const foundation::Json& element)
{
    if (!foundation::isObject(element))
        return std::nullopt;
    StudentRecord record;
    // Each member is set through its pointer-to-member; ReplyValue::member decides how a key
    // absent from the element is held.
    for (const auto& field : fields())
        record.*field.value = ReplyValue::member(element, field.key);
    // The whole element is scanned, not only the 27 keys, so a control character in an unused
    // member or in a key still marks the record.
    record.m_holdsControlCharacters = StudentProfile::holdsControlCharacters(element);
    return record;
}

std::optional<StudentRecord> StudentRecord::fromReply(const ApiReply& reply)
{
    // List, Empty and Failure replies give no record.
    if (!reply.isObject())
        return std::nullopt;
    return fromReplyElement(reply.json);
}

// A linear scan over the 27 entries. An unknown key gets a reference to a static default
// ReplyValue that lives for the whole program; a known key's reference lives only as long as this
// record.
const ReplyValue& StudentRecord::field(std::string_view key) const
{
    static const ReplyValue missing;
    for (const auto& field : fields())
        if (key == field.key)
            return this->*field.value;
    return missing;
}
