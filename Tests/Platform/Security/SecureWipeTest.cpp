/*
 * Checks that secureWipe zeroes a raw buffer and that its string form empties a string and zeroes
 * the whole allocated buffer, not only the visible characters.
 */
#include "Platform/Security/SecureWipe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace security;

TEST(SecureWipeTest, ZeroesARawBuffer)
{
    unsigned char buffer[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    secureWipe(buffer, sizeof buffer);
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](unsigned char b) { return b == 0; }));
    secureWipe(nullptr, 0); // harmless
}

TEST(SecureWipeTest, EmptiesAStringAndZeroesItsWholeBuffer)
{
    std::string secret(64, 's');
    // Shrinking leaves the 64-byte buffer in place, so bytes 10 to 63 still hold 's'.
    secret.resize(10); // the tail still holds old bytes
    const char* data = secret.data();
    const size_t capacity = secret.capacity();
    secureWipe(secret);
    EXPECT_TRUE(secret.empty());
    ASSERT_EQ(secret.data(), data); // same buffer, so the check below reads it
    // Reads up to the capacity, past the new size, so the old tail is checked too.
    EXPECT_TRUE(std::all_of(data, data + capacity, [](char c) { return c == '\0'; }));
}
