#pragma once

#include "Core/Level/IUnitLabels.h"
#include "Engine/Pool.h"
#include "UI/UnitUI.h"

namespace Engine
{
class ComponentRegistry;
class Container;
class Image;
class TweenManager;
} // namespace Engine

namespace UI
{
// The progress ring over a cashier while it takes an order or waits for a machine.
class CashierUI : public UnitUI, public Core::Level::ICashierLabel
{
public:
    using Pool = Engine::Pool<CashierUI, Engine::Transform&>;

    // The ring runs a little past full, so it shows full for the last moment before it goes.
    static constexpr float RING_END = 1.025f;

    // Scene files: "offset" and "fill" (a filled picture).
    static void Register(Engine::ComponentRegistry& registry);

    void SetFill(Engine::Image* fill) { _fill = fill; }
    // Without a tween manager the ring shows full and stays.
    void SetTweenManager(Engine::TweenManager* tweens) { _tweens = tweens; }
    void Inject(Engine::Container& container);

    // Shows the ring filling linearly over time seconds and hides it at the end. An earlier ring
    // still running is left to run.
    void ShowProgress(float time) override;

private:
    Engine::Image* _fill = nullptr;
    Engine::TweenManager* _tweens = nullptr;
};
} // namespace UI
