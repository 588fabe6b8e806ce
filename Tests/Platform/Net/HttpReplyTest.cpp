/*
 * Checks how a raw reply becomes an `HttpResult`: reading the media type, the 2xx status range,
 * matching the accepted content types without regard to case, and the two size rules for JSON,
 * which are a row limit on lists and a refusal of trees that are too large.
 */
#include "Platform/Net/HttpReply.h"

#include <gtest/gtest.h>

namespace {
using namespace net;

TEST(HttpReplyTest, MediaTypeDropsParametersAndCase)
{
    // Parameters after ';' are dropped, surrounding spaces are trimmed, and the type is
    // lowercased.
    EXPECT_EQ(mediaTypeOf("Application/JSON; charset=utf-8"), "application/json");
    EXPECT_EQ(mediaTypeOf("  text/json  "), "text/json");
    EXPECT_EQ(mediaTypeOf(""), "");
}

TEST(HttpReplyTest, StatusBoundaries)
{
    const std::vector<std::string> json { "application/json" };
    // 304 is outside 200..299, so it fails even though it is not an error status.
    for (int status : { 199, 300, 304 })
        EXPECT_EQ(classifyReply(ReplyKind::Json, json, status, "application/json", "[]").outcome, HttpOutcome::Failure) << status;
    for (int status : { 200, 204, 299 })
        EXPECT_NE(classifyReply(ReplyKind::Json, json, status, "application/json", "[]").outcome, HttpOutcome::Failure) << status;
    // Raw replies skip the content-type check: an empty type and body at 299 still count as a
    // Reply.
    EXPECT_EQ(classifyReply(ReplyKind::Raw, json, 299, "", "").outcome, HttpOutcome::Reply);
    EXPECT_EQ(classifyReply(ReplyKind::Raw, json, 302, "", "x").outcome, HttpOutcome::Failure);
}

TEST(HttpReplyTest, AcceptedTypesCompareWithoutCase)
{
    auto result = classifyReply(ReplyKind::Json, { "Text/JSON" }, 200, "text/json", "{\"a\":1}");
    EXPECT_EQ(result.outcome, HttpOutcome::Reply);
    EXPECT_EQ(result.json["a"], 1);
}

TEST(HttpReplyTest, AListReplyKeepsItsFirstRowsAndAHugeTreeIsAFailure)
{
    const std::vector<std::string> json { "application/json" };
    // The last argument is the row limit: four rows with a limit of 3 keep [1,2,3] and report one
    // row dropped.
    auto cut = classifyReply(ReplyKind::Json, json, 200, "application/json", "[1,2,3,4]", 3);
    EXPECT_EQ(cut.outcome, HttpOutcome::Reply);
    EXPECT_EQ(cut.json, nlohmann::json::parse("[1,2,3]"));
    EXPECT_EQ(cut.droppedRows, 1u);

    // 400,000 empty objects in an object: 1.2 MB that would take 32 MB as a tree.
    std::string dense = "{\"a\":[{}";
    for (int i = 1; i < 400'000; ++i)
        dense += ",{}";
    dense += "]}";
    // A row limit of 10000 does not rescue this reply. The top-level value is an object, and the
    // result is a Failure with its json left null.
    auto refused = classifyReply(ReplyKind::Json, json, 200, "application/json", dense, 10000);
    EXPECT_EQ(refused.outcome, HttpOutcome::Failure);
    EXPECT_EQ(refused.error, "reply too large to read");
    EXPECT_TRUE(refused.json.is_null());
}

} // namespace
