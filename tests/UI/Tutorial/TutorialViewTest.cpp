/*
 * Drives the tutorial pointer over a test canvas, once pointing at a button and once following an
 * object of the store. PointerScene builds the view and its target, and its Frame steps the
 * runtime that resumes the routines and then the scene. Pointing is a task that ends with a click,
 * so it has to be started on Tasks and given frames, while Follow is a plain call that lasts until
 * UnFollow. Both tests also check the view's place among its siblings, which decides what it is
 * drawn above.
 */
#include "UI/Tutorial/TutorialView.h"

#include "Engine/Runtime.h"
#include "Engine/TaskOwner.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "UI/LabelTestScene.h"

#include <gtest/gtest.h>

namespace
{
// The view over a full canvas, a button at (300, 400) canvas units and a unit of the store, with its routines run by a
// runtime of their own.
struct PointerScene : LabelTestScene
{
    Engine::Runtime Runtime;
    // Stands after Runtime because it is built from that runtime's scheduler, and is therefore
    // also destroyed before it.
    Engine::TaskOwner Tasks{Runtime.Scheduler()};
    Engine::GameObject& Other = Stretched(CanvasObject, "Other");
    Engine::GameObject& ViewObject = Stretched(CanvasObject, "Tutorial");
    Engine::RectTransform& PointerRect = ViewObject.CreateChild("Pointer").AddComponent<Engine::RectTransform>();
    Engine::RectTransform& HandRect = PointerRect.Owner().CreateChild("Hand").AddComponent<Engine::RectTransform>();
    Engine::Button& Target = AddButton("Target");
    UI::TutorialView* View = nullptr;

    PointerScene()
    {
        // With both anchors in the lower left corner of a parent stretched over the canvas, the
        // pointer's anchored position can be compared with canvas units directly.
        PointerRect.SetAnchorMin({0, 0});
        PointerRect.SetAnchorMax({0, 0});
        PointerRect.SetSizeDelta({0, 0});
        View = &ViewObject.AddComponent<UI::TutorialView>();
        View->SetViews(&PointerRect, CanvasObject.GetComponent<Engine::RectTransform>(), &HandRect);
        View->SetCamera(&Cam);
    }
    Engine::Button& AddButton(const std::string& name)
    {
        Engine::GameObject& o = CanvasObject.CreateChild(name);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition({300, 400});
        rect.SetSizeDelta({200, 100});
        return o.AddComponent<Engine::Button>();
    }
    void Frame()
    {
        // The routines run before the scene's own step, so a followed object's position is read
        // within the same Frame call.
        Runtime.Step(FRAME);
        Step();
    }
    Engine::Vector2 PointerAt() const { return PointerRect.AnchoredPosition(); }
};
} // namespace

TEST(TutorialViewTest, PointingAtAButtonEndsOnlyWithAClickAfterItAndHidesThePointerAboveEverything)
{
    PointerScene scene;
    EXPECT_FALSE(scene.View->IsPointerShown());
    // A click made before the pointing starts; the task must not end because of it.
    scene.Target.OnPointerClick();
    Engine::Task<> task = scene.View->PointerTo(scene.Target, {-60, 100});
    EXPECT_TRUE(scene.View->IsPointerShown());
    EXPECT_EQ(scene.View->PointedButton(), &scene.Target);
    EXPECT_EQ(scene.ViewObject.GetTransform().GetSiblingIndex(), scene.CanvasObject.Children().size() - 1)
        << "drawn above the other screen elements";
    // The button's position plus the offset passed in: 300 - 60 = 240 and 400 + 100 = 500.
    EXPECT_NEAR(scene.PointerAt().x, 240.0f, 0.01f);
    EXPECT_NEAR(scene.PointerAt().y, 500.0f, 0.01f);
    bool done = false;
    // The task and the flag are passed as parameters, not captured, because a coroutine keeps its
    // parameters in its own frame while the lambda object is gone after this statement.
    scene.Tasks.Start(
        [](Engine::Task<> inner, bool& flag) -> Engine::Task<>
        {
            co_await inner;
            flag = true;
        }(std::move(task), done));
    for (int i = 0; i < 30; ++i)
        scene.Frame();
    EXPECT_FALSE(done) << "the click before the call does not count";
    EXPECT_GT(scene.HandRect.AnchoredPosition().y, 0.0f) << "the hand bobs";
    scene.Target.OnPointerClick();
    scene.Frame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(scene.View->IsPointerShown());
    EXPECT_EQ(scene.View->PointedButton(), nullptr);
}

TEST(TutorialViewTest, FollowingTracksTheObjectBeneathThePopupsAndStaysPutOnceItIsGone)
{
    PointerScene scene;
    Engine::GameObject& unit = scene.World.CreateGameObject("Box");
    unit.GetTransform().SetPosition({100, 200, 0});
    scene.View->Follow(unit.GetTransform());
    EXPECT_EQ(scene.ViewObject.GetTransform().GetSiblingIndex(), 0u) << "drawn beneath the popups";
    scene.Frame();
    const Engine::Vector2 screen = scene.ScreenOf(unit.GetTransform());
    EXPECT_NEAR(scene.PointerAt().x, screen.x, 0.01f);
    // The pointer stands 50 units above the object's place on the screen.
    EXPECT_NEAR(scene.PointerAt().y, screen.y + 50.0f, 0.01f);

    // The pointer outlives its target: it stays shown at the last place, with no target, until
    // UnFollow hides it.
    Engine::GameObject::Destroy(unit);
    scene.Frame();
    EXPECT_TRUE(scene.View->IsPointerShown());
    EXPECT_EQ(scene.View->FollowTarget(), nullptr);
    EXPECT_NEAR(scene.PointerAt().y, screen.y + 50.0f, 0.01f);
    scene.View->UnFollow();
    EXPECT_FALSE(scene.View->IsPointerShown());
}
