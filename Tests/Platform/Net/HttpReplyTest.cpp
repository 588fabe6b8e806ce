#include "Platform/Net/HttpReply.h"

#include <gtest/gtest.h>

namespace {
using namespace net;

TEST(HttpReplyTest, MediaTypeDropsParametersAndCase)
{
    EXPECT_EQ(mediaTypeOf("Application/JSON; charset=utf-8"), "application/json");
    EXPECT_EQ(mediaTypeOf("  text/json  "), "text/json");
    EXPECT_EQ(mediaTypeOf(""), "");
}

TEST(HttpReplyTest, StatusBoundaries)
{
    const std::vector<std::string> json { "application/json" };
    for (int status : { 199, 300, 304 })
        EXPECT_EQ(classifyReply(ReplyKind::Json, json, status, "application/json", "[]").outcome, HttpOutcome::Failure) << status;
    for (int status : { 200, 204, 299 })
        EXPECT_NE(classifyReply(ReplyKind::Json, json, status, "application/json", "[]").outcome, HttpOutcome::Failure) << status;
    EXPECT_EQ(classifyReply(ReplyKind::Raw, json, 299, "", "").outcome, HttpOutcome::Reply);
    EXPECT_EQ(classifyReply(ReplyKind::Raw, json, 302, "", "x").outcome, HttpOutcome::Failure);
}

TEST(HttpReplyTest, AcceptedTypesCompareWithoutCase)
{
    auto result = classifyReply(ReplyKind::Json, { "Text/JSON" }, 200, "text/json", "{\"a\":1}");
    EXPECT_EQ(result.outcome, HttpOutcome::Reply);
    EXPECT_EQ(result.json["a"], 1);
}

} // namespace
