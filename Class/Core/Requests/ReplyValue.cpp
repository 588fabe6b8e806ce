#include "Class/Core/Requests/ReplyValue.h"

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
    return m_value.is_null() ? foundation::Json("") : m_value;
}
