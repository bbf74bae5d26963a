/*
 * Checks that seeded draws are repeatable, that integer ranges leave out their upper bound and
 * that float ranges include both ends. The first test ties results to a known generator output;
 * the others draw many values and compare counts or means with a tolerance. Seeds are fixed, so
 * the statistical checks give the same result on each run.
 */
#include "Engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

using Engine::Random;

TEST(Random, TheSameSeedGivesTheSameDrawsOnEveryMachine)
{
    // The standard fixes the Mersenne Twister's 10000th output for the default seed at 4123659995;
    // our mappings over it are plain integer and IEEE arithmetic.
    const std::uint32_t reference = 4'123'659'995u;
    // Each Value takes one 32-bit output, so 9999 calls leave the 10000th for the check. Its top
    // 24 bits are divided by 2^24 - 1, which lets the largest draw reach exactly 1. Here
    // 4123659995 >> 8 is 16108046, giving about 0.9601.
    Random a(Random::DEFAULT_SEED);
    for (int i = 0; i < 9999; ++i)
        (void)a.Value();
    EXPECT_EQ(a.Value(), static_cast<float>(static_cast<double>(reference >> 8) / 16'777'215.0));

    Random b(Random::DEFAULT_SEED);
    for (int i = 0; i < 9999; ++i)
        (void)b.Value();
    // The range is 256 wide and 4123659995 % 256 is 219, so the expected result is 219 - 100 =
    // 119.
    EXPECT_EQ(b.Range(-100, 156), static_cast<int>(reference % 256) - 100); // 256 divides 2^32: nothing rejected

    Random first(42);
    Random second(7);
    second.Seed(42);
    std::vector<float> x;
    std::vector<float> y;
    for (int i = 0; i < 100; ++i)
    {
        // Float and integer draws alternate, so the sequences match only if both kinds advance the
        // generator equally in both objects.
        x.push_back(first.Value());
        x.push_back(static_cast<float>(first.Range(0, 1000)));
        y.push_back(second.Value());
        y.push_back(static_cast<float>(second.Range(0, 1000)));
    }
    EXPECT_EQ(x, y);
    Random other(43);
    EXPECT_NE(other.Value(), Random(42).Value());
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndCoverTheRest)
{
    const struct
    {
        int min;
        int max;
    } ranges[] = {{0, 2}, {0, 3}, {1, 4}, {-3, 2}, {0, 7}};
    for (const auto& r : ranges)
    {
        SCOPED_TRACE(testing::Message() << "[" << r.min << ", " << r.max << ")");
        Random random(1234);
        std::map<int, int> counts;
        const int draws = 7000;
        for (int i = 0; i < draws; ++i)
            ++counts[random.Range(r.min, r.max)];
        // The map is sorted, so the right number of distinct values together with the right first
        // and last keys proves that each integer in the range came up and nothing else did.
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(r.max - r.min));
        EXPECT_EQ(counts.begin()->first, r.min);
        EXPECT_EQ(counts.rbegin()->first, r.max - 1);
        // For [0, 7) this is 7000 / 7 = 1000, so each count may lie between 850 and 1150.
        const double expected = static_cast<double>(draws) / (r.max - r.min);
        for (const auto& [value, count] : counts)
            EXPECT_NEAR(count, expected, expected * 0.15) << "value " << value;
    }
}

TEST(Random, DegenerateAndExtremeRanges)
{
    Random random(5);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range returns its lower bound instead of failing.
    EXPECT_EQ(random.Range(5, 4), 5);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i)
    {
        // The width here is 2^32 - 1, which does not fit in a signed int, so a mapping that
        // computed it as int would overflow.
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatsStayWithinBothEndsAndSpreadEvenly)
{
    Random random(99);
    // Each tracker starts at the opposite end, so the first draw can already move it.
    float low = 1.0f;
    float high = 0.0f;
    double sum = 0.0;
    const int draws = 100'000;
    for (int i = 0; i < draws; ++i)
    {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        const float ranged = random.Range(0.1f, 0.3f);
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.3f);
    }
    EXPECT_LT(low, 1e-3f);
    EXPECT_GT(high, 1.0f - 1e-3f);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    // A tenth of the draws fall at or below 0.1, as a ten-percent chance needs.
    Random chance(3);
    int hits = 0;
    for (int i = 0; i < draws; ++i)
        hits += chance.Value() <= 0.1f ? 1 : 0;
    // About 10000 hits are expected from 100000 draws, with 1000 allowed either way.
    EXPECT_NEAR(hits, draws / 10, draws / 100);
}
