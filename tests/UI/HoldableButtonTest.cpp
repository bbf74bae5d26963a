#include "UI/HoldableButton.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using UI::HoldableButton;

namespace
{
// A held "+" button; every frame runs the input, the event system and the scene's behaviours.
struct HoldScreen : UiTestScene
{
    GameObject& Root = AddCanvas("Canvas").Owner();
    GameObject& Object = AddElement(Root, "Plus", {440, 910, 200, 100});
    Image& Face = Object.AddComponent<Image>();
    HoldableButton& Control = Object.AddComponent<HoldableButton>();
    std::vector<float> Clicks; // elapsed seconds at each click
    float Elapsed = 0.0f;
    Subscription Counting = Control.OnClick.SubscribeScoped([this] { Clicks.push_back(Elapsed); });

    static constexpr Vector2 INSIDE{540, 960};

    void Step(float dt)
    {
        Elapsed += dt;
        Frame();
        FrameTime frame;
        frame.DeltaTime = dt;
        frame.UnscaledDeltaTime = dt;
        World.UpdateBehaviours(frame);
    }

    void Press(float dt)
    {
        Fingers.FingerDown(1, INSIDE);
        Step(dt);
    }

    void Hold(float seconds, float dt)
    {
        // Counts frames, so the sum of frame times cannot drift past the end.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }
};
} // namespace

TEST(HoldableButton, RepeatsSoonerAndSoonerWhileHeld)
{
    const float dt = 0.01f;
    HoldScreen s;
    s.Press(dt);
    s.Hold(2.0f, dt);
    EXPECT_TRUE(s.Control.IsHolding());

    // The gaps between clicks, the first counted from the frame of the press.
    const std::vector<float> expected = {0.15f, 0.55f, 0.35f, 0.15f, 0.05f, 0.05f, 0.05f};
    ASSERT_GE(s.Clicks.size(), expected.size());
    float previous = 0.0f;
    for (std::size_t i = 0; i < s.Clicks.size(); ++i)
    {
        const float gap = s.Clicks[i] - previous;
        const float want = i < expected.size() ? expected[i] : HoldableButton::MIN_THRESHOLD;
        // A click comes in the first frame after its time is reached.
        EXPECT_GT(gap, want - 1e-4f) << "click " << i;
        EXPECT_LE(gap, want + dt + 1e-4f) << "click " << i;
        previous = s.Clicks[i];
    }
    EXPECT_GT(s.Clicks.back(), s.Elapsed - HoldableButton::MIN_THRESHOLD - dt - 1e-4f) << "still repeating";
}

TEST(HoldableButton, ClicksAtMostOnceAFrame)
{
    HoldScreen s;
    s.Press(0.01f);
    s.Hold(1.5f, 0.01f);
    const std::size_t before = s.Clicks.size();
    s.Step(0.5f);
    EXPECT_EQ(s.Clicks.size(), before + 1);
}

TEST(HoldableButton, ReleaseStopsTheRepeatsAndClicksOnce)
{
    HoldScreen s;
    s.Press(0.01f);
    s.Hold(0.2f, 0.01f);
    ASSERT_EQ(s.Clicks.size(), 1u);
    s.Fingers.FingerUp(1, HoldScreen::INSIDE);
    s.Step(0.01f);
    EXPECT_EQ(s.Clicks.size(), 2u) << "the ordinary click on release";
    EXPECT_FALSE(s.Control.IsHolding());
    s.Hold(2.0f, 0.01f);
    EXPECT_EQ(s.Clicks.size(), 2u);
}

TEST(HoldableButton, NoRepeatsWhileNotInteractableOrAfterBeingDisabled)
{
    HoldScreen s;
    s.Press(0.01f);
    s.Control.SetInteractable(false);
    s.Hold(1.0f, 0.01f);
    EXPECT_TRUE(s.Clicks.empty());
    // The time held meanwhile counts, so the click comes at once.
    s.Control.SetInteractable(true);
    s.Step(0.01f);
    EXPECT_EQ(s.Clicks.size(), 1u);

    s.Object.SetActive(false);
    s.Object.SetActive(true);
    EXPECT_FALSE(s.Control.IsHolding());
    s.Hold(2.0f, 0.01f);
    EXPECT_EQ(s.Clicks.size(), 1u);
}
