#pragma once

#include "Core/Level/IOpenLevelScreen.h"
#include "UI/BasePopup.h"

namespace Common
{
class AudioManager;
} // namespace Common

namespace Engine
{
class ComponentRegistry;
class Container;
class Image;
class ParticleEffect;
class Text;
} // namespace Engine

namespace UI
{
class PopupsManager;

// The greeting of a level that opens without progress: its name and icon; closing it plays the opening sound and
// particles.
class OpenLevelPopup : public BasePopup, public Core::Level::IOpenLevelScreen
{
public:
    // Scene files: "close", "levelName" (a text), "levelIcon" (an image), "openParticles" (a particle effect,
    // optional), "popupsManager".
    static void Register(Engine::ComponentRegistry& registry);

    // The audio manager when the level has one.
    void Inject(Engine::Container& container);

    using BasePopup::UpdateView;
    void UpdateView(const Data::Level& level);
    // UpdateView, then opens through the popups manager.
    void Open(const Data::Level& level) override;
    void Close() override;

private:
    Common::AudioManager* _audioManager = nullptr;
    PopupsManager* _popupsManager = nullptr;
    Engine::ParticleEffect* _openParticles = nullptr;
    Engine::Text* _levelName = nullptr;
    Engine::Image* _levelIcon = nullptr;
};
} // namespace UI
