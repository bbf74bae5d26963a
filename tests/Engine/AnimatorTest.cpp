/*
 * Checks an animator that plays nothing itself but keeps what it was told: booleans, the state of
 * each layer and a limited history of calls. Names are hashed to ids, and either form reaches the
 * same parameter or state. Time enters through the scene's UpdateBehaviours, which moves the
 * clocks of states and booleans on only while the animator is enabled.
 */
#include "Engine/Animator.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

using namespace Engine;

TEST(Animator, NamesHashTheSameWayOnEveryRun)
{
    // Published test vectors of 32-bit FNV-1a.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("")), 0x811c9dc5u);
    // Ids are signed, so the casts are needed to compare the same 32 bits with these unsigned
    // constants.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("foobar")), 0xbf9cf968u);
    // Case counts, so a name in other letters is another parameter.
    EXPECT_NE(Animator::StringToHash("walk"), Animator::StringToHash("Walk"));
}

TEST(Animator, BooleansByNameAndByIdAreOneParameterAndEveryCallIsRecorded)
{
    Scene scene("Test");
    Animator& animator = scene.CreateGameObject("Unit").AddComponent<Animator>();
    const int walk = Animator::StringToHash("walk");
    // A boolean that was never set reads as false.
    EXPECT_FALSE(animator.GetBool("walk"));

    animator.SetBool("walk", true);
    EXPECT_TRUE(animator.GetBool(walk));
    animator.SetBool(walk, false);
    EXPECT_FALSE(animator.GetBool("walk"));
    EXPECT_EQ(animator.NameOf(walk), "walk");
    // Hashing a name doesn't register it; NameOf gives an empty string for an id the animator
    // hasn't met.
    EXPECT_EQ(animator.NameOf(Animator::StringToHash("never")), "");

    ASSERT_EQ(animator.History().size(), 2u);
    EXPECT_EQ(animator.History()[0].What, Animator::Call::Kind::SetBool);
    EXPECT_TRUE(animator.History()[0].Value);
    EXPECT_FALSE(animator.History()[1].Value);
    EXPECT_EQ(animator.History()[1].Id, walk);

    // A long walk does not grow the history without end.
    for (int i = 0; i < 100; ++i)
        animator.SetBool(walk, i % 2 == 0);
    // The two calls above and these hundred make 102. Sequence numbers start at 1 and don't
    // restart when old entries drop out, so the last one equals the count. The loop ends on i =
    // 99, which is odd and sets false.
    EXPECT_EQ(animator.History().size(), Animator::HISTORY_LIMIT);
    EXPECT_EQ(animator.CallCount(), 102u);
    EXPECT_EQ(animator.History().back().Sequence, 102u);
    EXPECT_FALSE(animator.History().back().Value);
}

TEST(Animator, StatesPlayPerLayerAndTheirTimeRunsOnlyWhileEnabled)
{
    Scene scene("Test");
    Animator& animator = scene.CreateGameObject("Popup").AddComponent<Animator>();
    // Zero stands for no state played yet.
    EXPECT_EQ(animator.CurrentStateHash(), 0);
    animator.Play("lootbox-open");
    animator.Play(Animator::StringToHash("wave"), 1, 0.5f);
    EXPECT_TRUE(animator.IsInState("lootbox-open"));
    EXPECT_TRUE(animator.IsInState("wave", 1));
    EXPECT_FLOAT_EQ(animator.StartNormalizedTime(1), 0.5f);
    EXPECT_EQ(animator.History().back().Layer, 1);

    // One such frame moves the clocks on by a quarter, a step that adds up exactly in floating
    // point.
    const FrameTime frame{0.25f, 0.25f, 0.0f, 0.0f, 0};
    scene.UpdateBehaviours(frame);
    EXPECT_FLOAT_EQ(animator.TimeInState(), 0.25f);
    animator.SetEnabled(false);
    scene.UpdateBehaviours(frame);
    EXPECT_FLOAT_EQ(animator.TimeInState(), 0.25f);
    animator.SetEnabled(true);
    animator.Play("lootbox-open", -1); // again from its start; -1 is the first layer
    // Playing the state it is already in starts it again, and only on that layer. Layer 1 keeps
    // its 0.25, which counts time since Play and leaves out the 0.5 it started at.
    EXPECT_EQ(animator.TimeInState(), 0.0f);
    EXPECT_FLOAT_EQ(animator.TimeInState(1), 0.25f);

    // Layers count from zero, so MAX_LAYERS itself is the first one out of range.
    EXPECT_THROW(animator.Play("x", Animator::MAX_LAYERS), std::out_of_range);
}

TEST(Animator, ABooleanCountsTheTimeItHasHeldItsValueOnlyWhileEnabled)
{
    // The walk cycle starts from its rest pose, so setting the same value again must not restart
    // it, while a change must.
    Scene scene("Test");
    Animator& animator = scene.CreateGameObject("Unit").AddComponent<Animator>();
    const FrameTime frame{0.25f, 0.25f, 0.0f, 0.0f, 0};
    animator.SetBool("walk", true);
    scene.UpdateBehaviours(frame);
    animator.SetBool("walk", true);
    scene.UpdateBehaviours(frame);
    // Two frames of 0.25 add up to 0.5 only if the second SetBool left the clock alone.
    EXPECT_FLOAT_EQ(animator.BoolHeldTime("walk"), 0.5f);
    animator.SetEnabled(false);
    scene.UpdateBehaviours(frame);
    EXPECT_FLOAT_EQ(animator.BoolHeldTime("walk"), 0.5f);
    animator.SetEnabled(true);
    // A real change puts the clock back to zero at once, before any frame has passed.
    animator.SetBool("walk", false);
    EXPECT_EQ(animator.BoolHeldTime("walk"), 0.0f);
    EXPECT_EQ(animator.BoolHeldTime("never"), 0.0f);
}
