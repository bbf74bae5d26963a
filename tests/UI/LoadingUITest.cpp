#include "UI/LoadingUI.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"

#include "Support/AssetFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using UI::LoadingUI;

namespace
{
// The start scene: a level button on a low canvas and, over everything, the loading screen with
// its fade group, a full-screen backdrop, the bar and the renovation mark. Scenes load from a
// throwaway folder; a level of four objects builds two a frame.
struct LoadingScreen : UiTestScene
{
    TestSupport::AssetFolder Assets;
    ComponentRegistry Registry;
    SceneManager Scenes{Assets.Root(), Registry};
    TweenManager Tweens;

    GameObject& LevelRoot = AddCanvas("LevelCanvas", 0).Owner();
    GameObject& LevelButton = AddElement(LevelRoot, "Renovate", {440, 910, 200, 100});
    Button& LevelControl = AddButton(LevelButton);
    GameObject& LoadingObject = AddElement(AddCanvas("LoadingCanvas", 10).Owner(), "Loading", {0, 0, 1080, 1920});
    CanvasGroup& Group = LoadingObject.AddComponent<CanvasGroup>();
    Image& Backdrop = LoadingObject.AddComponent<Image>();
    Image& Bar = AddElement(LoadingObject, "Bar", {100, 200, 880, 40}).AddComponent<Image>();
    GameObject& Renovating = AddElement(LoadingObject, "Renovating", {100, 300, 880, 200});
    LoadingUI& Loading = LoadingObject.AddComponent<LoadingUI>();
    int LevelClicks = 0;
    Subscription Counting = LevelControl.OnClick.SubscribeScoped([this] { ++LevelClicks; });

    LoadingScreen()
    {
        Assets.WriteScene("Level", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})");
        Scenes.SetObjectsPerFrame(2);
        Bar.SetType(Image::Type::Filled);
        Loading.SetViews(&Group, &Bar, &Renovating);
        Loading.SetTweenManager(&Tweens);
        LoadingObject.SetActive(false);
    }

    static Button& AddButton(GameObject& o)
    {
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }

    void Step(float dt)
    {
        FrameTime frame;
        frame.DeltaTime = frame.UnscaledDeltaTime = dt;
        Frame();
        Scenes.Update(frame);
        World.UpdateBehaviours(frame);
        Tweens.Update(frame);
    }

    void TapLevelButton()
    {
        Fingers.FingerDown(1, {540, 960});
        Frame();
        Fingers.FingerUp(1, {540, 960});
        Frame();
    }
};
} // namespace

TEST(LoadingUI, TheBarFollowsTheLoadAndTheUnload)
{
    struct Case
    {
        const char* Name;
        bool Unload;
        std::vector<float> Fills; // after each frame
    };
    // A load reads its file (0), builds half (0.45) and all (0.9) of the level, then opens it (1);
    // an unload takes the old scene out (0.5), then destroys it (1).
    const Case cases[] = {
        {"a load alone", false, {0.0f, 0.5f, 1.0f, 1.0f}},
        {"a load and an unload", true, {0.25f, 0.75f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LoadingScreen s;
        Scene& old = s.Scenes.CreateScene("Old");
        s.Loading.Show(false, false);
        std::shared_ptr<SceneOperation> unload = c.Unload ? s.Scenes.UnloadSceneAsync(old) : nullptr;
        std::shared_ptr<SceneOperation> load = s.Scenes.LoadSceneAsync("Level");
        s.Loading.SetOperations(load, unload);
        for (std::size_t i = 0; i < c.Fills.size(); ++i)
        {
            s.Step(0.1f);
            EXPECT_FLOAT_EQ(s.Bar.FillAmount(), c.Fills[i]) << "frame " << i;
            if (i == 2)
            {
                EXPECT_FLOAT_EQ(load->Progress(), LoadingUI::LOAD_READY_PROGRESS) << "full before the scene opens";
            }
        }
        EXPECT_TRUE(load->IsDone());
    }
}

TEST(LoadingUI, ShowFadesInOverEverythingAndHideFadesOut)
{
    constexpr float HALF_FADE = UI::LoadingUI::FADE_DURATION / 2;
    LoadingScreen s;
    s.Bar.SetFillAmount(0.7f);
    s.Renovating.SetActive(false);
    s.Group.SetBlocksRaycasts(false);
    s.Loading.Show(true, false);
    EXPECT_TRUE(s.LoadingObject.ActiveSelf());
    EXPECT_TRUE(s.Renovating.ActiveSelf());
    EXPECT_FLOAT_EQ(s.Bar.FillAmount(), 0.0f) << "the bar starts empty";
    EXPECT_FLOAT_EQ(s.Group.Alpha(), 0.0f);
    s.Step(HALF_FADE);
    EXPECT_GT(s.Group.Alpha(), 0.0f);
    EXPECT_LT(s.Group.Alpha(), 1.0f);
    s.Step(HALF_FADE);
    EXPECT_FLOAT_EQ(s.Group.Alpha(), 1.0f);

    // Nothing under the loading screen can be tapped while it is there, faded in or not.
    s.TapLevelButton();
    EXPECT_EQ(s.LevelClicks, 0);

    s.Loading.SetOperations(s.Scenes.LoadSceneAsync("Level"), nullptr);
    s.Loading.Hide();
    EXPECT_FLOAT_EQ(s.Loading.Progress(), 0.0f) << "the operations are forgotten";
    s.Step(HALF_FADE);
    EXPECT_TRUE(s.LoadingObject.ActiveSelf());
    EXPECT_LT(s.Group.Alpha(), 1.0f);
    s.Step(HALF_FADE);
    EXPECT_FALSE(s.LoadingObject.ActiveSelf());
    EXPECT_FLOAT_EQ(s.Group.Alpha(), 0.0f);
    s.TapLevelButton();
    EXPECT_EQ(s.LevelClicks, 1);

    s.Loading.Show(false, false);
    EXPECT_FALSE(s.Renovating.ActiveSelf());
}

TEST(LoadingUI, ShowingAgainDuringTheFadeOutKeepsTheScreen)
{
    LoadingScreen s;
    s.Loading.Show(false, false);
    s.Step(0.5f);
    s.Loading.Hide();
    s.Step(UI::LoadingUI::FADE_DURATION / 2);
    s.Loading.Show(false, false);
    s.Step(0.5f);
    s.Step(0.5f);
    EXPECT_TRUE(s.LoadingObject.ActiveSelf());
    EXPECT_FLOAT_EQ(s.Group.Alpha(), 1.0f);
}

// At the game's start there is nothing to fade from: the screen is whole from its first frame and
// still fades out as usual.
TEST(LoadingUI, ShownInstantlyItIsWholeAtOnce)
{
    LoadingScreen s;
    s.Loading.Show(false, true);
    EXPECT_TRUE(s.LoadingObject.ActiveSelf());
    EXPECT_FLOAT_EQ(s.Group.Alpha(), 1.0f);
    EXPECT_TRUE(s.Loading.IsOnScreen());
    s.Step(0.1f);
    EXPECT_FLOAT_EQ(s.Group.Alpha(), 1.0f);
    s.Loading.Hide();
    s.Step(0.5f);
    s.Step(0.1f);
    EXPECT_FALSE(s.Loading.IsOnScreen());
}
