#pragma once

#include "Engine/Component.h"
#include "Engine/Task.h"

namespace Engine
{
class Clock;
class ComponentRegistry;
class Container;
class TaskOwner;
class Text;
} // namespace Engine

namespace UI
{
// The countdown over a figure that stays for a limited time (the investor, the loot-box gift):
// hidden when created; Show(time) makes it visible and counts the game seconds down as clock text,
// showing its last value at 0 and hiding in the frame after the time has passed below 0. A second
// Show while one runs starts a second countdown; each hides the text at its own end.
class TimeLimitedViewUI final : public Engine::Component
{
public:
    // Scene files: "timer" (a text).
    static void Register(Engine::ComponentRegistry& registry);

    void SetTimer(Engine::Text* timer) { _timer = timer; }
    // Takes the level's routines and the game clock.
    void Inject(Engine::Container& container);
    void SetRoutines(Engine::TaskOwner* owner, const Engine::Clock* clock);

    void Show(float time);

private:
    void Awake() override;
    Engine::Task<> Countdown(float time);

    Engine::Text* _timer = nullptr;
    Engine::TaskOwner* _owner = nullptr;
    const Engine::Clock* _clock = nullptr;
};
} // namespace UI
