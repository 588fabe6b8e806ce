// Reading JSON within bounds: a top-level list keeps its first rows, and a
// tree that would take far more memory than its text is refused while it is
// read.

#include "Platform/Foundation/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;
using foundation::readJson;

// Builds a JSON list of count copies of element: listOf("0", 3) is [0,0,0], and a count of 0 gives
// [].
std::string listOf(const std::string& element, std::size_t count)
{
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? "," : "") + element;
    return text + "]";
}

TEST(JsonReaderTest, AListKeepsItsFirstRowsAndCountsTheRest)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t maxRows;
        Json expected;
        std::size_t dropped;
    };
    // maxRows 0 means no limit, and only a top-level list is cut. Its later rows of any kind count
    // as dropped, while objects and inner lists stay whole.
    const Case cases[] = {
        { "objects", R"([{"id":1},{"id":2},{"id":3,"x":[{}]}])", 2, Json::parse(R"([{"id":1},{"id":2}])"), 1 },
        { "scalars", R"([1,"two",null,true,4.5])", 2, Json::parse(R"([1,"two"])"), 3 },
        { "nested lists past the limit", R"([[1],[[2],[3]],{"a":{"b":[]}},"x"])", 1, Json::parse("[[1]]"), 3 },
        { "no limit", R"([1,2,3])", 0, Json::parse("[1,2,3]"), 0 },
        { "within the limit", R"([1,2,3])", 3, Json::parse("[1,2,3]"), 0 },
        { "an object is no list", R"({"a":[1,2,3],"b":2})", 1, Json::parse(R"({"a":[1,2,3],"b":2})"), 0 },
        { "inner lists are whole", R"([[1,2,3]])", 1, Json::parse("[[1,2,3]]"), 0 },
    };
    for (const auto& c : cases) {
        const auto reading = readJson(c.text, { .maxRows = c.maxRows });
        EXPECT_EQ(reading.value, c.expected) << c.what;
        EXPECT_EQ(reading.droppedRows, c.dropped) << c.what;
        EXPECT_FALSE(reading.tooLarge) << c.what;
    }
}

TEST(JsonReaderTest, DroppedRowsMustStillBeJson)
{
    // Malformed text past the limit still discards the whole reading and leaves droppedRows at 0.
    // A dropped row nested deeper than kMaxJsonDepth fails the same way.
    for (const std::string text : { R"([1,{"a":],3])", R"([1,2,{"a":1}})", R"([1,2,[3)" }) {
        const auto reading = readJson(text, { .maxRows = 1 });
        EXPECT_TRUE(reading.value.is_discarded()) << text;
        EXPECT_EQ(reading.droppedRows, 0u) << text;
    }
    std::string deep = "[1,";
    for (int i = 0; i <= foundation::kMaxJsonDepth; ++i)
        deep += "[";
    for (int i = 0; i <= foundation::kMaxJsonDepth; ++i)
        deep += "]";
    EXPECT_TRUE(readJson(deep + "]", { .maxRows = 1 }).value.is_discarded()) << "too deep, dropped or not";
}

TEST(JsonReaderTest, ATreeFarLargerThanItsTextIsRefused)
{
    // The densest JSON there is, empty objects, far enough past the floor
    // that the bound decides each case: 180 KB of text (the 8 MB case is a
    // benchmark).
    const std::size_t count = 60'000;
    // The list of numbers takes about two text bytes per element; scaled by
    // kJsonTreeBytesPerTextByte, it must clear twice the floor so that the floor never decides a
    // case.
    static_assert(count * 2 * foundation::kJsonTreeBytesPerTextByte > 2 * foundation::kJsonTreeFloorBytes,
                  "the list of numbers, the smallest text here, reads within the bound, not the floor");
    const std::string objects = listOf("{}", count);
    struct Case {
        const char* what;
        std::string text;
        std::size_t maxRows;
        bool refused;
    };
    // The row limit cuts only a top-level list, so the same objects inside an object, or with no
    // limit, are refused. Numbers and short texts stay within the bound.
    const Case cases[] = {
        { "a list reply of empty objects, cut to its rows", objects, 10000, false },
        { "the same list inside an object", "{\"data\":" + objects + "}", 10000, true },
        { "the same list, no row limit", objects, 0, true },
        { "a list of numbers", listOf("0", count), 0, false },
        { "a list of short texts", listOf("\"ab\"", count / 2), 0, false },
    };
    for (const auto& c : cases) {
        const auto reading = readJson(c.text, { .maxRows = c.maxRows });
        EXPECT_EQ(reading.tooLarge, c.refused) << c.what;
        EXPECT_EQ(reading.value.is_discarded(), c.refused) << c.what;
        // Even a refused reading stops near the bound: its treeBytes stays within the text's share
        // plus 128.
        EXPECT_LE(reading.treeBytes, c.text.size() * foundation::kJsonTreeBytesPerTextByte + 128) << c.what;
    }
    const auto cut = readJson(objects, { .maxRows = 10000 });
    EXPECT_EQ(cut.value.size(), 10000u);
    // 60,000 rows minus the 10,000 kept leaves 50,000 dropped.
    EXPECT_EQ(cut.droppedRows, count - 10000);
}

TEST(JsonReaderTest, SmallTextsReadWhateverTheyHold)
{
    // Below the floor the bound never refuses: a short reply of empty objects reads.
    const auto reading = readJson(listOf("{}", 5000));
    EXPECT_FALSE(reading.tooLarge);
    EXPECT_EQ(reading.value.size(), 5000u);
    // values counts every value read: the 5,000 objects plus the list that holds them.
    EXPECT_EQ(reading.values, 5001u);
}

} // namespace
