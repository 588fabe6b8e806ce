#pragma once
// The student's record as Student/getStudent returns it: one field per key
// the profile stores, named as the server names it, each kept as it came so
// the preferences file holds the server's types (a null is stored as "", a
// missing field removes its key).

#include "Class/Core/Requests/ReplyValue.h"

#include "Platform/Foundation/Value.h"

#include <array>
#include <optional>
#include <string_view>

struct ApiReply;

class StudentRecord {
public:
    ReplyValue birthday, bus_url, clazz_id, clazz_name1, college_id, college_name, create_time, descp_url, id, lat,
        mobile, lng, name, net_enrolling, num, room, place, email, school_id, school_name, sex, specialty_id,
        specialty_name, city_id, head, fav, other;

    // The fields in the order the profile saves them, each under its key.
    struct Field {
        const char* key;
        ReplyValue StudentRecord::*value;
    };
    static const std::array<Field, 27>& fields();

    // A record from one reply element; nothing for anything but an object.
    static std::optional<StudentRecord> fromReplyElement(const foundation::Json& element);
    // A record from an object reply; nothing for a list or any other reply.
    static std::optional<StudentRecord> fromReply(const ApiReply& reply);

    // The field stored under key (a missing value for a key the record has not).
    const ReplyValue& field(std::string_view key) const;
    // Whether some text anywhere in the element, its keys included, holds a
    // control character (StudentProfile::holdsControlCharacters).
    bool holdsControlCharacters() const { return m_holdsControlCharacters; }

private:
    bool m_holdsControlCharacters { false };
};
