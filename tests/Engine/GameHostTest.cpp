/*
 * Runs a whole GameHost without a window of its own and checks how its parts are wired together.
 * Constructing the host installs its input and event system as the current ones, Step drives one
 * frame through input, tweens and behaviours, and destruction puts the earlier input back.
 */
#include "Engine/GameHost.h"
#include "Engine/Behaviour.h"
#include "Engine/BoxCollider.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/UI/EventSystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
struct Counter : Behaviour
{
    int Updates = 0;
    float LastScale = 0.0f;
    void Update(const FrameTime&) override
    {
        ++Updates;
        // Records the scale as seen from inside Update, which reveals whether the tween ran
        // earlier in the same step.
        LastScale = GetTransform().LocalScale().x;
    }
};
} // namespace

TEST(GameHost, OneStepRunsInputTweensAndBehavioursInFrameOrder)
{
    ComponentRegistry registry;
    GameHost host({.AssetsFolder = "."}, registry);
    EXPECT_EQ(Input::Current(), &host.GetInput());
    EXPECT_EQ(EventSystem::Current(), &host.GetEventSystem());

    Scene& scene = host.Scenes().CreateScene("Test");
    GameObject& object = scene.CreateGameObject("Object");
    Counter& counter = object.AddComponent<Counter>();
    // Linear easing from scale 1 to 2 over one second gives 1.1 after the step of 0.1 seconds.
    host.Tweens().Scale(object.GetTransform(), 2.0f, 1.0f).SetEase(Ease::Linear);

    // Queued before Step, because the frame started there is what turns the event into a visible
    // touch.
    host.GetInput().FingerDown(0, {10, 10});
    host.Step(0.1);
    EXPECT_EQ(host.GetInput().TouchCount(), 1);
    // Tweens advance before behaviours, so the behaviour sees this frame's scale.
    EXPECT_EQ(counter.Updates, 1);
    EXPECT_NEAR(counter.LastScale, 1.1f, 1e-4f);
}

TEST(GameHost, RayCastsSeeTheOpenScenes)
{
    ComponentRegistry registry;
    GameHost host({.AssetsFolder = "."}, registry);
    Scene& scene = host.Scenes().CreateScene("Test");
    GameObject& box = scene.CreateGameObject("Box");
    box.AddComponent<BoxCollider>();
    box.GetTransform().SetPosition({0, 0, 5});
    // No step runs between moving the box and casting. The box is centred at z = 5 and reaches 0.5
    // to either side, so the ray meets its near face at 4.5.
    auto hit = host.GetPhysics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-4f);
}

TEST(GameHost, RestoresTheFacadesItReplaced)
{
    ComponentRegistry registry;
    // Taken before the host exists, so the last check compares with whatever was installed then,
    // null included.
    Input* before = Input::Current();
    {
        GameHost host({.AssetsFolder = "."}, registry);
        EXPECT_NE(Input::Current(), before);
    }
    EXPECT_EQ(Input::Current(), before);
}
