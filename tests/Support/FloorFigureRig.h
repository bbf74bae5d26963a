#pragma once

#include "Core/Level/IPopupsState.h"
#include "Core/Level/TimedAppearance.h"
#include "Engine/Clock.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"
#include "Engine/TaskOwner.h"
#include "Engine/TaskScheduler.h"

#include <functional>

namespace TestSupport
{
struct FakePopupsState : Core::Level::IPopupsState
{
    bool Open = false;
    bool AnyActive() const override { return Open; }
};

// A figure that visits the floor (the investor, the gift) on a game clock stepped by hand, with a
// switch for the advertisement's readiness and one for an open popup.
template <typename TView> struct FloorFigureRig
{
    Engine::Clock Clock;
    Engine::TaskScheduler Scheduler{Clock};
    Engine::TaskOwner Tasks{Scheduler};
    Engine::Scene Scene{"Floor"};
    Engine::GameObject& Figure = Scene.CreateGameObject("Figure");
    Engine::GameObject& Body = Scene.CreateGameObject("Body", &Figure);
    Engine::ParticleEffect& Smoke = Scene.CreateGameObject("Smoke", &Figure).AddComponent<Engine::ParticleEffect>();
    TView& View = Figure.AddComponent<TView>();
    FakePopupsState Popups;
    bool AdReady = true;
    // Runs once a frame where the level's tickables run, before the routines.
    std::function<void()> Tick;

    FloorFigureRig()
    {
        Clock.SetMaxDeltaTime(1.0);
        View.SetViews(&Body, &Smoke, nullptr);
    }

    Core::Level::TimedAppearance::Collaborators Appearance()
    {
        return {.View = &View,
                .Popups = &Popups,
                .IsRewardedReady = [this] { return AdReady; },
                .Tasks = &Tasks,
                .Clock = &Clock};
    }

    // Frames of a quarter second, which add up exactly.
    void Run(double seconds)
    {
        for (int frames = static_cast<int>(seconds * 4 + 0.5); frames > 0; --frames)
        {
            Clock.Advance(0.25);
            if (Tick)
                Tick();
            Scheduler.Update();
        }
    }
    // Runs until the figure shows (at most limit seconds); the game time it showed at, or -1.
    double RunUntilShown(double limit)
    {
        for (double waited = 0; waited <= limit; waited += 0.25)
        {
            if (View.IsShown())
                return Clock.Time();
            Run(0.25);
        }
        return -1.0;
    }
};
} // namespace TestSupport
