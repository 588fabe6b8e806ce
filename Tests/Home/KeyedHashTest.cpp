/*
 * Checks the keyed SHA-1 helper, which takes the text first and the key second and returns the
 * digest in base64, against known vectors and for the shape of every result.
 */
#include "Class/Home/Partners/NSString+HMAC_SHA1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyedHashTest, PublishedVectorsInBase64)
{
    const struct {
        std::string key;
        std::string text;
        std::string base64;
    } vectors[] = {
        { std::string(20, '\x0b'), "Hi There", "thcxhlUFcmTii8C2+zeMjvFGvgA=" },
        { "Jefe", "what do ya want for nothing?", "7/zfauXrL6LSdBbV8YTfnCWafHk=" },
        { "key", "The quick brown fox jumps over the lazy dog", "3nybhbi3iqa8ino29wqQcBydtNk=" },
        { "", "", "+9sdGxiqbAgyS31ktx+3Y3BpDh0=" },
        { "key", "", "9Cuw7rAY671Fl65yE3EexgdghD8=" },
    };
    for (const auto& v : vectors)
        EXPECT_EQ(HmacSha1WithSecret(v.text, v.key), v.base64) << v.text;
}

// A 20-byte digest is six full 3-byte groups plus two bytes; those two give three characters and
// one '=', so every result is 28 characters whatever the text's length.
TEST(KeyedHashTest, EveryResultIs28CharactersEndingInOneFill)
{
    const std::string texts[] = { "", "a", "13800138000&6F9619FF-8B86-D011-B42D-00C04FC964FF", std::string(1000, 'x') };
    for (const auto& text : texts) {
        const auto hash = HmacSha1WithSecret(text, "vm2015musicToken");
        ASSERT_EQ(hash.size(), 28u) << text;
        EXPECT_EQ(hash[27], '=');
        EXPECT_NE(hash[26], '=');
    }
}

} // namespace
