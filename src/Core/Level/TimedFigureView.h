#pragma once

#include "Core/Level/ClickableView.h"
#include "Engine/Task.h"

namespace Engine
{
class ComponentParams;
class GameObject;
class ParticleEffect;
class Transform;
} // namespace Engine

namespace Core::Level
{
class ITimeLimitedView;

// A tappable figure that visits the floor for a limited time (the investor, the loot-box gift): a
// body, a smoke it leaves in and a countdown over it. Its object is the figure, hidden while away.
class TimedFigureView : public ClickableView
{
public:
    // How long the smoke shows when the figure leaves.
    static constexpr double HIDE_DURATION = 0.5;

    void Show();
    // With the animation: smoke on, body off, half a second; then (or at once without it) the figure
    // goes and is reset, smoke off and body on, so the next Show starts clean. The countdown ends at once.
    Engine::Task<> Hide(bool withAnim);
    // Starts the countdown over the figure at time seconds.
    void ShowTimer(float time);

    bool IsShown() const;
    Engine::GameObject* Body() const { return _body; }
    Engine::ParticleEffect* Smoke() const { return _smoke; }
    void SetViews(Engine::GameObject* body, Engine::ParticleEffect* smoke, ITimeLimitedView* timer);

protected:
    // "body" (object), "smoke" (particle effect), "timer" (a countdown on the level's screen, optional),
    // "timerPoint" (where the countdown hangs, optional: the figure's foot).
    static void ReadFields(TimedFigureView& view, Engine::ComponentParams& params);

private:
    void Reset();

    Engine::GameObject* _body = nullptr;
    Engine::ParticleEffect* _smoke = nullptr;
    ITimeLimitedView* _timer = nullptr;
    Engine::Transform* _timerPoint = nullptr;
};
} // namespace Core::Level
