#include "UI/ClickSoundBinding.h"
#include "Common/IButtonClickSound.h"
#include "Engine/Container.h"
#include "UI/ButtonSound.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct SilentSound : Common::IButtonClickSound
{
    void PlayButtonClick() override {}
};

// A level's container with its click sound and the binding, as the installers leave it.
struct Level
{
    SilentSound Sound;
    Engine::Container Container;

    Level()
    {
        Container.BindInstance(Sound).As<Common::IButtonClickSound>();
        Container.Bind<UI::ClickSoundBinding>();
        Container.Build();
    }
};
} // namespace

TEST(ClickSoundBinding, TheButtonsPlayTheNewestLevelsSoundWhileItLives)
{
    Common::IButtonClickSound* previous = UI::ButtonSound::SetClickSound(nullptr);
    auto first = std::make_unique<Level>();
    EXPECT_EQ(UI::ButtonSound::ClickSound(), &first->Sound);

    // During a swap the next level can start before the last one is gone.
    auto second = std::make_unique<Level>();
    EXPECT_EQ(UI::ButtonSound::ClickSound(), &second->Sound);
    first.reset();
    EXPECT_EQ(UI::ButtonSound::ClickSound(), &second->Sound) << "the level that went took only its own sound";
    second.reset();
    EXPECT_EQ(UI::ButtonSound::ClickSound(), nullptr);

    Engine::Container silent;
    silent.Bind<UI::ClickSoundBinding>();
    silent.Build();
    EXPECT_EQ(UI::ButtonSound::ClickSound(), nullptr) << "a level without sound sets none";
    UI::ButtonSound::SetClickSound(previous);
}
