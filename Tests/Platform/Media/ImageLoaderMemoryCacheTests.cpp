/*
 * Checks the memory cache for pictures, which is bounded by a byte budget and charges
 * width*height*4 bytes per picture. Inserting past the budget evicts the least recently used
 * pictures, and find counts as a use. A picture larger than the whole budget is not stored and
 * evicts nothing. Replacing a URL's picture charges only the new one. A cache built without a
 * budget uses kImageMemoryCacheBytes, which is 64 MiB.
 */
#include "Platform/Media/ImageLoaderMemoryCache.h"

#include <gtest/gtest.h>

namespace {

// A side x side picture: side² * 4 bytes.
media::ImagePtr picture(int side)
{
    // For example, picture(10) costs 10*10*4 = 400 bytes.
    return media::Image::filled({ double(side), double(side) }, 0xFF00FF00u);
}

TEST(ImageLoaderMemoryCache, TheLeastRecentlyUsedPictureGoesFirst)
{
    // The budget is 1200 bytes, which holds exactly three 400-byte pictures.
    media::ImageLoaderMemoryCache cache(3 * 400); // three 10x10 pictures
    cache.insert("a", picture(10));
    cache.insert("b", picture(10));
    cache.insert("c", picture(10));
    ASSERT_TRUE(cache.find("a")); // a is now the most recently used, b the least
    // A fourth picture would make 1600 > 1200 bytes, so one goes: b, the least recently used.
    cache.insert("d", picture(10));

    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("a"));
    EXPECT_TRUE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    EXPECT_EQ(cache.bytes(), 3u * 400u);
}

TEST(ImageLoaderMemoryCache, TheByteCountNeverPassesTheBudget)
{
    const size_t budget = 1000;
    media::ImageLoaderMemoryCache cache(budget);
    struct Step {
        const char* url;
        int side;
    };
    // The URL small is inserted twice, the second time at 900 bytes. The entry too large costs
    // 16*16*4 = 1024 bytes, more than the whole budget. The count must stay at or under 1000 after
    // every step.
    const Step steps[] = {
        { "small", 5 }, { "medium", 12 }, { "again", 10 }, { "small", 15 }, { "too large", 16 }, { "tiny", 1 }, { "last", 11 },
    };
    for (const auto& step : steps) {
        cache.insert(step.url, picture(step.side));
        EXPECT_LE(cache.bytes(), budget) << step.url;
    }
}

TEST(ImageLoaderMemoryCache, APictureLargerThanTheBudgetIsNotKept)
{
    media::ImageLoaderMemoryCache cache(1000);
    cache.insert("kept", picture(10));
    // 20*20*4 = 1600 bytes, more than the 1000-byte budget, so huge is refused and kept stays.
    cache.insert("huge", picture(20));
    EXPECT_FALSE(cache.find("huge"));
    EXPECT_TRUE(cache.find("kept"));
    EXPECT_EQ(cache.bytes(), 400u);
}

TEST(ImageLoaderMemoryCache, ReplacingAPictureCountsOnlyTheNewOne)
{
    media::ImageLoaderMemoryCache cache(1000);
    cache.insert("a", picture(10));
    // Same URL: the 400-byte entry is replaced by a 100-byte one, not added to it.
    cache.insert("a", picture(5));
    EXPECT_EQ(cache.bytes(), 100u);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.find("a")->pixelWidth(), 5);
}

TEST(ImageLoaderMemoryCache, TheLoaderKeepsTheDefaultBudget)
{
    EXPECT_EQ(media::ImageLoaderMemoryCache().budget(), media::kImageMemoryCacheBytes);
    EXPECT_EQ(media::kImageMemoryCacheBytes, 64u * 1024u * 1024u);
}

} // namespace
