/*
 * Checks how Clock turns raw frame deltas into real and game time. Advance limits the delta, adds
 * it to the unscaled total and adds its scaled value to the game total, then returns the frame's
 * figures. The other tests cover long sums and refused settings.
 */
#include "Engine/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using Engine::Clock;

TEST(Clock, OneFrameMovesBothClocksByTheClampedDeltaTimesTheScale)
{
    struct Case
    {
        const char* name;
        double delta;
        float scale;
        double unscaled; // expected real seconds of the frame
        double scaled;   // expected game seconds of the frame
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a frame at 60 fps", 1.0 / 60, 1.0f, 1.0 / 60, 1.0 / 60},
        {"a stall is clamped", 2.5, 1.0f, Clock::DEFAULT_MAX_DELTA_TIME, Clock::DEFAULT_MAX_DELTA_TIME},
        {"exactly the clamp", 0.1, 1.0f, 0.1, 0.1},
        {"time stopped", 0.05, 0.0f, 0.05, 0.0},
        {"double speed", 0.05, 2.0f, 0.05, 0.1},
        {"double speed after the clamp", 0.3, 2.0f, 0.1, 0.2},
        {"a clock that went backwards", -0.2, 1.0f, 0.0, 0.0},
        {"not a number", nan, 1.0f, 0.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Clock clock;
        clock.Advance(0.04); // a first frame, so the case is added to a running clock
        clock.SetTimeScale(c.scale);
        // A reference to the clock's own frame, as the address check below shows, so the next
        // Advance changes what it reads.
        const auto& frame = clock.Advance(c.delta);
        EXPECT_NEAR(frame.UnscaledDeltaTime, c.unscaled, 1e-7);
        EXPECT_NEAR(frame.DeltaTime, c.scaled, 1e-7);
        // The totals are held to a far tighter tolerance than the frame's values, because errors
        // in them would add up.
        EXPECT_NEAR(clock.UnscaledTime(), 0.04 + c.unscaled, 1e-12);
        EXPECT_NEAR(clock.Time(), 0.04 + c.scaled, 1e-12);
        EXPECT_FLOAT_EQ(frame.Time, static_cast<float>(clock.Time()));
        EXPECT_FLOAT_EQ(frame.UnscaledTime, static_cast<float>(clock.UnscaledTime()));
        // Frames whose delta was cut to 0 are counted too.
        EXPECT_EQ(frame.FrameCount, 2u);
        EXPECT_EQ(&frame, &clock.Frame());
    }
}

TEST(Clock, ManySmallFramesReachTheirMomentWithoutDrift)
{
    Clock clock;
    for (int i = 0; i < 29; ++i)
        clock.Advance(1.0 / 60);
    // 29 frames make 0.4833 seconds, the 30th makes 0.5. A sum of rounded sixtieths need not be
    // exactly 0.5, yet the moment must count as reached on that frame.
    EXPECT_FALSE(clock.HasReached(0.5));
    clock.Advance(1.0 / 60);
    EXPECT_TRUE(clock.HasReached(0.5));
    EXPECT_TRUE(clock.HasReachedUnscaled(0.5));

    // An hour of frames still lands on the hour.
    for (int i = 30; i < 216'000; ++i)
        clock.Advance(1.0 / 60);
    EXPECT_NEAR(clock.Time(), 3600.0, 1e-6);
    EXPECT_TRUE(clock.HasReached(3600.0));
    // Half a frame past the hour must not count, which limits how generous the comparison may be.
    EXPECT_FALSE(clock.HasReached(3600.0 + 1.0 / 120));
}

TEST(Clock, RefusesANegativeScaleOrClamp)
{
    Clock clock;
    EXPECT_THROW(clock.SetTimeScale(-1.0f), std::invalid_argument);
    EXPECT_THROW(clock.SetTimeScale(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(clock.SetMaxDeltaTime(0.0), std::invalid_argument);
    // A refused value leaves the earlier scale in force.
    EXPECT_EQ(clock.TimeScale(), 1.0f);
    clock.SetMaxDeltaTime(0.25);
    clock.Advance(1.0);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 0.25);
}
