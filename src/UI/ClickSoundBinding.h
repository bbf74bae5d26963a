#pragma once

#include "Engine/IInitializable.h"

namespace Common
{
class IButtonClickSound;
} // namespace Common

namespace Engine
{
class Container;
} // namespace Engine

namespace UI
{
// Makes the level's click sound the one every button plays while the level lives. Bound after the
// audio manager, so the sound is ready when the buttons get it and taken from them before it goes.
class ClickSoundBinding final : public Engine::IInitializable
{
public:
    ClickSoundBinding() = default;
    ClickSoundBinding(const ClickSoundBinding&) = delete;
    ClickSoundBinding& operator=(const ClickSoundBinding&) = delete;
    ~ClickSoundBinding() override;

    // The level's click sound, if it has one.
    void Inject(Engine::Container& container);
    void Initialize() override;

private:
    Common::IButtonClickSound* _sound = nullptr;
};
} // namespace UI
