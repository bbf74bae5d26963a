#pragma once

namespace Engine
{
class Application;
class Clock;
class IWallClock;
class PlayerPrefs;
class Screen;
} // namespace Engine

namespace Common
{
// What the start scene's diagnostics (FPSCounter, LogHandler) work over: the running game's services. A data check
// registers the same component types without them, and the components it builds stay idle.
struct DiagnosticServices
{
    const Engine::Clock& Clock;
    const Engine::Application& Application;
    const Engine::Screen& Screen;
    Engine::PlayerPrefs& Prefs;
    const Engine::IWallClock& WallClock;
};
} // namespace Common
