#pragma once
// A value bound to a statement parameter: NULL, text, integer or real.
// Values always travel as bound parameters, never as part of the SQL text.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace store {

class Value {
public:
    using Storage = std::variant<std::monostate, std::string, std::int64_t, double>;

    Value() = default;
    Value(std::nullptr_t) { }
    Value(const char* text)
    {
        if (text)
            m_storage = std::string(text);
    }
    Value(std::string_view text) : m_storage(std::string(text)) { }
    Value(const std::string& text) : m_storage(text) { }
    Value(std::string&& text) : m_storage(std::move(text)) { }
    Value(const std::optional<std::string>& text)
    {
        if (text)
            m_storage = *text;
    }
    template <std::integral T>
    Value(T number) : m_storage(static_cast<std::int64_t>(number)) { }
    Value(double number) : m_storage(number) { }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    const Storage& storage() const { return m_storage; }

private:
    Storage m_storage;
};

} // namespace store
