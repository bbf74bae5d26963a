#pragma once

#include "Engine/Component.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class ComponentRegistry;
} // namespace Engine

namespace Common
{
class IButtonClickSound;
} // namespace Common

namespace UI
{
// Plays the click sound whenever the engine button on its object is clicked. Buttons are made by
// scene files long before the level's audio manager exists, so the sound is reached through one
// process-wide player that the level installs when it starts and removes when it ends (see
// ClickSoundBinding).
class ButtonSound : public Engine::Component
{
public:
    // Scene files: no parameters.
    static void Register(Engine::ComponentRegistry& registry);

    // Returns the previous player; none (silence) by default.
    static Common::IButtonClickSound* SetClickSound(Common::IButtonClickSound* sound);
    static Common::IButtonClickSound* ClickSound();

protected:
    void Awake() override;

private:
    Engine::Subscription _click;
};
} // namespace UI
