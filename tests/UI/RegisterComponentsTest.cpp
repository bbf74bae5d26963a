/*
 * The Hud screen is loaded from its scene file through the component registry and then used as a
 * player would, with finger presses and scene updates. Input goes from Input through EventSystem
 * to the buttons, and the results are read back from objects found by path. A second test feeds
 * small broken scenes to the same registry and expects errors that name the place. The current
 * screen and the click sound are shared by the whole program, so the fixture swaps them in and
 * puts the former ones back.
 */
#include "UI/RegisterComponents.h"
#include "Common/IButtonClickSound.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input/Input.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiComponents.h"
#include "UI/ButtonSound.h"
#include "UI/CurrencyPanel.h"
#include "UI/HoldableButton.h"
#include "UI/LoadingUI.h"
#include "UI/LootBoxesButton.h"
#include "UI/LootBoxesPopup.h"
#include "UI/PopupsManager.h"
#include "UI/SettingsPopup.h"

#include "Support/AssetFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{
struct CountingSound : Common::IButtonClickSound
{
    int Plays = 0;
    void PlayButtonClick() override { ++Plays; }
};

// The engine's components, the UI ones and the game's own go into one registry, as a scene file
// mixes them: the broken scenes below put a RectTransform and a game component on the same object.
ComponentRegistry ScreenRegistry()
{
    ComponentRegistry registry;
    registry.RegisterEngineComponents();
    UiComponents::Register(registry);
    UI::RegisterComponents(registry);
    return registry;
}

// The example main screen on a 1080 x 1920 display, with a finger and the click sound.
struct HudScreen
{
    Screen Display{1080, 1920};
    // Made current before LoadScene runs further down, so the screen's components are created with
    // the 1080 x 1920 display in place. The members initialise in the order they are declared, so
    // moving this line below Hud would change that.
    Screen* PreviousScreen = Screen::SetCurrent(&Display);
    ComponentRegistry Registry = ScreenRegistry();
    // SceneManager is given the registry declared just above, which is destroyed after it because
    // members go in reverse order.
    SceneManager Scenes{PETSHOP_TEST_SOURCE_DIR "/UI/Screens", Registry};
    Scene& Hud = Scenes.LoadScene("Hud");
    Input Fingers;
    EventSystem Events{Fingers};
    CountingSound Sound;
    Common::IButtonClickSound* PreviousSound = UI::ButtonSound::SetClickSound(&Sound);

    ~HudScreen()
    {
        // The destructor body runs before the members are destroyed, so Sound and Display still
        // exist while the shared pointers are turned away from them.
        UI::ButtonSound::SetClickSound(PreviousSound);
        Screen::SetCurrent(PreviousScreen);
    }

    template <typename T> T& Find(std::string_view path) const
    {
        GameObject* object = Hud.Find(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        // A missing object and a missing component end in the same error with the path, so a
        // renamed node in the scene file shows up by name instead of as a null access.
        if (component == nullptr)
            throw std::runtime_error("missing " + std::string(path));
        return *component;
    }

    void Tap(Vector2 at)
    {
        Fingers.FingerDown(1, at);
        // The press and the release each get their own BeginFrame and Update, so the event system
        // sees them in two separate frames.
        Fingers.BeginFrame();
        Events.Update();
        Fingers.FingerUp(1, at);
        Fingers.BeginFrame();
        Events.Update();
    }
};
} // namespace

TEST(ScreenComponents, TheExampleScreenIsBuiltFromItsFileAndWorks)
{
    HudScreen s;
    auto& popups = s.Find<UI::PopupsManager>("Canvas/SafeArea/Popups");
    popups.Initialize();
    auto& settings = s.Find<UI::SettingsPopup>("Canvas/SafeArea/Popups/Settings");
    auto& face = s.Find<Image>("Canvas/SafeArea/SettingsButton");

    // The settings button, pressed and released.
    s.Fingers.FingerDown(1, {120, 100});
    s.Fingers.BeginFrame();
    s.Events.Update();
    EXPECT_EQ(face.Sprite(), "settings-pressed");
    s.Fingers.FingerUp(1, {120, 100});
    s.Fingers.BeginFrame();
    s.Events.Update();
    EXPECT_EQ(face.Sprite(), "settings");
    EXPECT_TRUE(settings.Owner().ActiveSelf());
    EXPECT_TRUE(popups.AnyActive());
    EXPECT_EQ(s.Sound.Plays, 1);

    // Its close button, top right.
    s.Tap({1000, 1840});
    EXPECT_FALSE(settings.Owner().ActiveSelf());
    EXPECT_FALSE(popups.AnyActive());
    EXPECT_EQ(s.Sound.Plays, 2);

    // A button that repeats while held runs every frame with the scene.
    auto& speed = s.Find<UI::HoldableButton>("Canvas/SafeArea/SpeedButton");
    int speedClicks = 0;
    // The subscription lasts as long as this local, so it must be kept in a variable for the
    // counting to go on.
    const Subscription counting = speed.OnClick.SubscribeScoped([&speedClicks] { ++speedClicks; });
    s.Fingers.FingerDown(1, {540, 100});
    s.Fingers.BeginFrame();
    s.Events.Update();
    FrameTime frame;
    frame.DeltaTime = frame.UnscaledDeltaTime = 0.1f;
    // Time reaches the held button only through the scene. Two updates of 0.1 s give one repeated
    // click, and the release below adds the second.
    s.Scenes.Update(frame);
    s.Scenes.Update(frame);
    EXPECT_EQ(speedClicks, 1);
    s.Fingers.FingerUp(1, {540, 100});
    s.Fingers.BeginFrame();
    s.Events.Update();
    EXPECT_EQ(speedClicks, 2);

    // The loot-box button appears with boxes and opens its popup.
    auto& boxes = s.Find<UI::LootBoxesButton>("Canvas/SafeArea/LootBoxesButton");
    boxes.SetShowedCount(2);
    EXPECT_EQ(s.Find<Text>("Canvas/SafeArea/LootBoxesButton/Count").GetText(), "2");
    s.Tap({330, 100});
    EXPECT_TRUE(s.Find<UI::LootBoxesPopup>("Canvas/SafeArea/Popups/LootBoxes").Owner().ActiveSelf());

    auto& money = s.Find<UI::CurrencyPanel>("Canvas/SafeArea/Money");
    money.SetBalanceText("1.25k");
    money.PlayBlast();
    EXPECT_EQ(s.Find<Text>("Canvas/SafeArea/Money/Count").GetText(), "1.25k");
    EXPECT_TRUE(s.Find<ParticleEffect>("Canvas/SafeArea/Money/Blast").IsPlaying());

    auto& loading = s.Find<UI::LoadingUI>("LoadingCanvas/Loading");
    loading.Show(true, false);
    EXPECT_TRUE(loading.Owner().ActiveSelf());
    EXPECT_TRUE(s.Hud.Find("LoadingCanvas/Loading/Renovating")->ActiveSelf());
}

TEST(ScreenComponents, MistakesInAScreenFileNameThePlace)
{
    struct Case
    {
        const char* Components;
        const char* Error;
    };
    const Case cases[] = {
        {R"({"type": "TapButton", "transition": "Fade"})",
         "/objects/0/components/1/transition: unknown value 'Fade'; expected one of 'None', 'ColorTint'"},
        {R"({"type": "LootBoxesButton", "cuont": "./Count"})", "/objects/0/components/1/cuont: unknown key 'cuont'"},
        {R"({"type": "LoadingUI"})", "/objects/0/components/1/canvasGroup"},
        {R"({"type": "SettingsPopup", "close": "./Nowhere"})", "/objects/0/components/1/close"},
        {R"({"type": "Image", "imageType": "Round"})", "/objects/0/components/1/imageType: unknown value 'Round'"},
    };
    // One registry serves all the cases; only the asset folder and the scene manager are made
    // anew.
    const ComponentRegistry registry = ScreenRegistry();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Components);
        TestSupport::AssetFolder assets;
        // The RectTransform is component 0 of the only object, so the broken entry is always
        // component 1, which is why the expected places start with /objects/0/components/1.
        assets.WriteScene("Broken",
                          std::string(R"({"objects": [{"name": "Thing", "components": [{"type": "RectTransform"}, )") +
                              c.Components + "]}]}");
        SceneManager scenes(assets.Root(), registry);
        const std::optional<std::string> error = scenes.CheckScene("Broken");
        // This has to be an ASSERT, as the lines below dereference the optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("scenes/Broken.json"), std::string::npos) << *error;
        EXPECT_NE(error->find(c.Error), std::string::npos) << *error;
    }
}
