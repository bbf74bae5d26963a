/*
 * Ties the engine's parts to one runtime: the constructor makes this host's input, screen and
 * event system current, then hooks callbacks to four frame phases and two scene events. Stepping
 * the runtime then drives those parts, and the destructor drops the callbacks before it puts the
 * earlier instances back.
 */
#include "Engine/GameHost.h"

namespace Engine
{
GameHost::GameHost(Settings settings, const ComponentRegistry& registry)
    : _screen(settings.ScreenWidth, settings.ScreenHeight), _eventSystem(_input),
      _scenes(std::move(settings.AssetsFolder), registry), _previousInput(Input::SetCurrent(&_input)),
      _previousScreen(Screen::SetCurrent(&_screen)), _previousEventSystem(EventSystem::SetCurrent(&_eventSystem))
{
    _subscriptions.push_back(
        _runtime.AddStepScoped(FramePhase::Input, [this](const FrameTime&) { _input.BeginFrame(); }));
    _subscriptions.push_back(
        _runtime.AddStepScoped(FramePhase::UIEvents, [this](const FrameTime&) { _eventSystem.Update(); }));
    _subscriptions.push_back(
        _runtime.AddStepScoped(FramePhase::Tweens, [this](const FrameTime& frame) { _tweens.Update(frame); }));
    _subscriptions.push_back(
        _runtime.AddStepScoped(FramePhase::Behaviours, [this](const FrameTime& frame) { _scenes.Update(frame); }));
    _subscriptions.push_back(_scenes.SceneLoaded.SubscribeScoped([this](Scene& scene) { _physics.AddScene(scene); }));
    _subscriptions.push_back(
        _scenes.SceneUnloading.SubscribeScoped([this](Scene& scene) { _physics.RemoveScene(scene); }));
}

GameHost::~GameHost()
{
    // The callbacks capture this, so they go first. Hosts that overlap must end in reverse order
    // of creation, since each puts back the instances it found.
    _subscriptions.clear();
    EventSystem::SetCurrent(_previousEventSystem);
    Screen::SetCurrent(_previousScreen);
    Input::SetCurrent(_previousInput);
}
} // namespace Engine
