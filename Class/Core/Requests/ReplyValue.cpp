#include "Class/Core/Requests/ReplyValue.h"

#include <cstdint>

ReplyValue ReplyValue::member(const foundation::Json& element, std::string_view key)
{
    ReplyValue value;
    if (!foundation::isObject(element))
        return value;
    const auto it = element.find(key);
    if (it == element.end())
        return value;
    value.m_value = *it;
    value.m_missing = false;
    return value;
}

foundation::Json ReplyValue::stored() const
{
    if (m_value.is_null())
        return "";
    // The preferences keep signed 64-bit integers: a larger one would come
    // back as another number (an id of another record), its digits do not.
    if (m_value.is_number_unsigned() && m_value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return foundation::textOf(m_value);
    // The file keeps no sign of a zero: -0 would be sent as "-0" now and "0" after a restart.
    if (m_value.is_number_float() && m_value.get<double>() == 0.0)
        return 0.0;
    return m_value;
}
