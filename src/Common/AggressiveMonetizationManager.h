#pragma once

#include "Engine/Event.h"
#include "Engine/IDisposable.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Clock;
class RectTransform;
class Scene;
class SceneManager;
} // namespace Engine

namespace Common
{
// The game's own interstitial pacing, and room for the banner: nothing before 300 s of game
// clock, then at most one request per 120 s, only on the first frame of a touch over an interface
// element (a tap on the shop floor never asks); and on every level scene the heads-up buttons
// that stand where the banner goes are lifted by its height.
class AggressiveMonetizationManager final : public Engine::IInitializable,
                                            public Engine::ITickable,
                                            public Engine::IDisposable
{
public:
    static constexpr double FIRST_INTER_TIME = 300.0;
    static constexpr double INTER_THRESHOLD = 120.0;
    static constexpr float BANNER_OFFSET = 175.0f;
    static constexpr const char* LEVEL_MARK = "Level";

    // A button to lift: its name for the log and how to find its rectangle in a level scene.
    struct LiftedButton
    {
        std::string Name;
        std::function<Engine::RectTransform*(Engine::Scene&)> Find;
    };

    // Without requestInterstitial the request goes to AD::ShowInterstitial.
    AggressiveMonetizationManager(const Engine::Clock& clock, Engine::SceneManager& scenes,
                                  std::vector<LiftedButton> liftedButtons,
                                  std::function<void()> requestInterstitial = {});

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    double NextInterTime() const { return _nextInterTime; }
    // The rectangles lifted on the last level scene (null where a button was missing).
    const std::vector<Engine::RectTransform*>& Lifted() const { return _lifted; }

private:
    void OnSceneLoaded(Engine::Scene& scene);

    const Engine::Clock* _clock;
    Engine::SceneManager* _scenes;
    std::vector<LiftedButton> _liftedButtons;
    std::function<void()> _requestInterstitial;
    double _nextInterTime = FIRST_INTER_TIME;
    std::vector<Engine::RectTransform*> _lifted;
    Engine::Subscription _sceneLoaded;
};
} // namespace Common
