#include "Platform/Foundation/JsonReader.h"

#include <algorithm>
#include <vector>

namespace foundation {

namespace {

// What the tree keeps of each value on the heap, with the allocator's own
// 16 bytes per block: an element's slot in its list (twice, for the room a
// growing vector keeps), an object's map, a list's vector, a member's tree
// node with its key and value, a text (always a block of its own) and its
// characters past the short-string buffer.
constexpr std::size_t kBlockOverhead = 16;
constexpr std::size_t kElementBytes = 2 * sizeof(Json);
constexpr std::size_t kObjectBytes = sizeof(Json::object_t) + kBlockOverhead;
constexpr std::size_t kListBytes = sizeof(Json::array_t) + kBlockOverhead;
constexpr std::size_t kMemberBytes = 32 + sizeof(std::string) + sizeof(Json) + kBlockOverhead;
constexpr std::size_t kStringBytes = sizeof(std::string) + kBlockOverhead;
constexpr std::size_t kShortString = 15;

std::size_t textBytes(const std::string& text)
{
    return text.size() > kShortString ? text.size() + 1 + kBlockOverhead : 0;
}

// nlohmann's own document builder, stopped as soon as a list or object opens
// past the depth limit or the tree passes its memory bound, and skipping the
// rows of a top-level list past the row limit. sax_parse calls these by the
// static type, so hiding the base members is enough.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    BoundedBuilder(JsonReading& reading, std::size_t textSize, const JsonReadLimits& limits)
        : Base(reading.value, false)
        , m_reading(reading)
        , m_budget(std::max(kJsonTreeFloorBytes, textSize * kJsonTreeBytesPerTextByte))
        , m_maxRows(limits.maxRows)
    {
    }

    bool null() { return go(scalar(0), [&] { return Base::null(); }); }
    bool boolean(bool value) { return go(scalar(0), [&] { return Base::boolean(value); }); }
    bool number_integer(number_integer_t value) { return go(scalar(0), [&] { return Base::number_integer(value); }); }
    bool number_unsigned(number_unsigned_t value) { return go(scalar(0), [&] { return Base::number_unsigned(value); }); }
    bool number_float(number_float_t value, const string_t& text)
    {
        return go(scalar(0), [&] { return Base::number_float(value, text); });
    }
    bool string(string_t& value) { return go(scalar(kStringBytes + textBytes(value)), [&] { return Base::string(value); }); }
    bool binary(binary_t& value) { return go(scalar(0), [&] { return Base::binary(value); }); }
    bool key(string_t& name)
    {
        if (skipping())
            return true;
        return take(kMemberBytes + textBytes(name)) && Base::key(name);
    }

    bool start_object(std::size_t count) { return go(open(kObjectBytes, false), [&] { return Base::start_object(count); }); }
    bool start_array(std::size_t count)
    {
        if (m_depth == 0)
            m_topLevelList = true;
        return go(open(kListBytes, true), [&] { return Base::start_array(count); });
    }
    bool end_object() { return close() || Base::end_object(); }
    bool end_array() { return close() || Base::end_array(); }

private:
    bool skipping() const { return m_skipFrom > 0; }

    // A value begins at the current depth: one more row when it is an
    // element of the top-level list, and a skipped one past the row limit.
    void begin()
    {
        if (skipping() || !m_topLevelList || m_depth != 1)
            return;
        if (m_maxRows > 0 && m_rows >= m_maxRows) {
            ++m_reading.droppedRows;
            m_skipFrom = m_depth;
            m_skippedScalar = true;
            return;
        }
        ++m_rows;
    }

    // What becomes of a value: built, read past (a dropped row) or the end of reading.
    enum class Step { Build, Skip, Fail };
    template<class Build>
    static bool go(Step step, Build&& build)
    {
        return step == Step::Skip || (step == Step::Build && build());
    }

    Step scalar(std::size_t bytes)
    {
        begin();
        if (skipping()) {
            // A scalar row ends where it begins.
            if (m_skippedScalar && m_skipFrom == m_depth)
                m_skipFrom = 0;
            return Step::Skip;
        }
        ++m_reading.values;
        return take(bytes + slot()) ? Step::Build : Step::Fail;
    }

    Step open(std::size_t bytes, bool list)
    {
        begin();
        m_skippedScalar = false;
        const std::size_t parentSlot = slot();
        m_inList.push_back(list);
        if (++m_depth > kMaxJsonDepth)
            return Step::Fail;
        if (skipping())
            return Step::Skip;
        ++m_reading.values;
        return take(bytes + parentSlot) ? Step::Build : Step::Fail;
    }

    // A value in a list takes a slot of the list's; a member's value lives in
    // its member's node, and the document's own value in the result.
    std::size_t slot() const { return m_inList.empty() || !m_inList.back() ? 0 : kElementBytes; }

    // True when the closing bracket belongs to a skipped row (the builder must not see it).
    bool close()
    {
        --m_depth;
        if (!m_inList.empty())
            m_inList.pop_back();
        if (!skipping())
            return false;
        if (m_depth == m_skipFrom)
            m_skipFrom = 0;
        return true;
    }

    bool take(std::size_t bytes)
    {
        m_reading.treeBytes += bytes;
        if (m_reading.treeBytes > m_budget) {
            m_reading.tooLarge = true;
            return false;
        }
        return true;
    }

    JsonReading& m_reading;
    std::size_t m_budget;
    std::size_t m_maxRows;
    int m_depth { 0 };
    std::vector<bool> m_inList; // for each open container: is it a list
    bool m_topLevelList { false };
    std::size_t m_rows { 0 };
    int m_skipFrom { 0 }; // the depth a skipped row began at; 0: none is skipped
    bool m_skippedScalar { false };
};

} // namespace

JsonReading readJson(std::string_view text, const JsonReadLimits& limits)
{
    JsonReading reading;
    BoundedBuilder builder(reading, text.size(), limits);
    const bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!complete || builder.is_errored()) {
        reading.value = Json(Json::value_t::discarded);
        reading.droppedRows = 0;
    }
    return reading;
}

Json parseJson(std::string_view text)
{
    return readJson(text).value;
}

} // namespace foundation
