#pragma once

#include "Common/IInstaller.h"
#include "Engine/Component.h"

#include <cstddef>

namespace Engine
{
class AudioSource;
class ComponentRegistry;
class Template;
} // namespace Engine

namespace Core::Level
{
class CameraManager;

// The part of a level container that every level has alike: data tables, the camera, sound and
// the pools of customers, boxes and tips.
class PersistentInstaller : public Engine::Component, public Common::IInstaller
{
public:
    static constexpr std::size_t CUSTOMERS_POOL_SIZE = 5;
    static constexpr std::size_t BOXES_POOL_SIZE = 2;
    static constexpr std::size_t TIPS_POOL_SIZE = 2;

    // Scene files: "customerTemplate" and "boxTemplate" (template names), "tipsTemplate"
    // (template name, optional), "musicSource" and "soundsSource" (paths to audio sources,
    // optional: without one its sounds play nothing), "cameraManager" (path to the camera rig,
    // optional: without it the scene's own rig, if it has one).
    static void Register(Engine::ComponentRegistry& registry);

    void InstallBindings(Engine::Container& container) override;

private:
    const Engine::Template* _customerTemplate = nullptr;
    const Engine::Template* _boxTemplate = nullptr;
    const Engine::Template* _tipsTemplate = nullptr;
    Engine::AudioSource* _musicSource = nullptr;
    Engine::AudioSource* _soundsSource = nullptr;
    CameraManager* _cameraManager = nullptr;
};
} // namespace Core::Level
