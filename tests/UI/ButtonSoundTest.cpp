/*
 * Clicks a real button and counts the plays that reach a fake sound installed through
 * ButtonSound's static setter. The same button is then clicked while not interactable, and again
 * with no sound installed.
 */
#include "UI/ButtonSound.h"
#include "Common/IButtonClickSound.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
struct CountingSound : Common::IButtonClickSound
{
    int Plays = 0;
    void PlayButtonClick() override { ++Plays; }
};
} // namespace

TEST(ButtonSound, EveryClickPlaysTheInstalledClickSound)
{
    Scene world{"UI"};
    GameObject& object = world.CreateGameObject("Button");
    Button& button = object.AddComponent<Button>();
    object.AddComponent<UI::ButtonSound>();
    CountingSound sound;
    Common::IButtonClickSound* previous = UI::ButtonSound::SetClickSound(&sound);

    button.OnPointerClick();
    button.OnPointerClick();
    EXPECT_EQ(sound.Plays, 2);
    button.SetInteractable(false);
    button.OnPointerClick();
    EXPECT_EQ(sound.Plays, 2) << "a refused click is silent";

    button.SetInteractable(true);
    UI::ButtonSound::SetClickSound(nullptr);
    EXPECT_NO_THROW(button.OnPointerClick()) << "no audio manager yet: silence";
    EXPECT_EQ(sound.Plays, 2);
    // The installed sound is shared beyond this test and CountingSound is a local, so the earlier
    // pointer goes back. The checks above are EXPECTs, which carry on after a failure, so this
    // line is still reached.
    UI::ButtonSound::SetClickSound(previous);
}
