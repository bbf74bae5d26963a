/*
 * Checks the animator helpers against a real Animator on an object in a bare scene, with no frames
 * stepped, so each call must take effect at once. Walk and Idle switch one flag, and Do starts a
 * state given by name or by hash.
 */
#include "Utils/AnimatorExtensions.h"

#include "Engine/Animator.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

using Engine::Animator;
using Utils::AnimatorExtensions;

TEST(AnimatorExtensions, WalkAndIdleSetTheWalkFlagByItsHashedId)
{
    Engine::Scene scene("Test");
    Animator& animator = scene.CreateGameObject("Body").AddComponent<Animator>();
    EXPECT_EQ(AnimatorExtensions::WalkId(), Animator::StringToHash("walk"));

    AnimatorExtensions::Walk(animator);
    EXPECT_TRUE(animator.GetBool("walk"));
    // Guards the back() below, which needs at least one entry.
    ASSERT_FALSE(animator.History().empty());
    EXPECT_EQ(animator.History().back().Id, Animator::StringToHash("walk"));
    AnimatorExtensions::Idle(animator);
    EXPECT_FALSE(animator.GetBool("walk"));
}

TEST(AnimatorExtensions, DoPlaysAStateOnTheFirstLayerFromItsStart)
{
    Engine::Scene scene("Test");
    Animator& animator = scene.CreateGameObject("Body").AddComponent<Animator>();
    // Starting halfway in means a start time of 0 afterwards can only come from Do; the state on
    // layer 1 must be left alone.
    animator.Play("Dance", 0, 0.5f);
    animator.Play("Wave", 1, 0.5f);

    AnimatorExtensions::Do(animator, "Cheer");
    EXPECT_TRUE(animator.IsInState("Cheer", 0));
    EXPECT_EQ(animator.StartNormalizedTime(0), 0.0f);
    EXPECT_TRUE(animator.IsInState("Wave", 1));

    animator.Play("Dance", 0, 0.5f);
    AnimatorExtensions::Do(animator, Animator::StringToHash("Cheer"));
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StringToHash("Cheer"));
    EXPECT_EQ(animator.StartNormalizedTime(0), 0.0f);
}
