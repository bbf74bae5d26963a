#pragma once

#include "Engine/ComponentRegistry.h"
#include "Engine/Event.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/EventSystem.h"

#include <filesystem>

namespace Engine
{
// The engine put together: one runtime with input, screen events, scenes, tweens and physics
// plugged into their frame phases. The window and the headless programs and tests all step the
// same host, so a frame is the same everywhere. It installs its input, screen and event system as
// the current ones for the game's static facades while it lives.
class GameHost
{
public:
    struct Settings
    {
        std::filesystem::path AssetsFolder;
        int ScreenWidth = 540;
        int ScreenHeight = 960;
    };

    // The registry must hold every component type the scene files use; it is read, not copied.
    GameHost(Settings settings, const ComponentRegistry& registry);
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;
    ~GameHost();

    Runtime& GetRuntime() { return _runtime; }
    Input& GetInput() { return _input; }
    Screen& GetScreen() { return _screen; }
    EventSystem& GetEventSystem() { return _eventSystem; }
    SceneManager& Scenes() { return _scenes; }
    TweenManager& Tweens() { return _tweens; }
    Physics& GetPhysics() { return _physics; }

    // One frame of the given real duration.
    const FrameTime& Step(double deltaSeconds) { return _runtime.Step(deltaSeconds); }

private:
    Runtime _runtime;
    Input _input;
    Screen _screen;
    EventSystem _eventSystem;
    SceneManager _scenes;
    TweenManager _tweens;
    Physics _physics;
    Input* _previousInput;
    Screen* _previousScreen;
    EventSystem* _previousEventSystem;
    std::vector<Subscription> _subscriptions;
};
} // namespace Engine
