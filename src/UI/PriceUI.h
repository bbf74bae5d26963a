#pragma once

#include "Core/Level/IPriceLabel.h"
#include "Engine/Behaviour.h"
#include "Engine/Pool.h"
#include "Engine/Vector2.h"
#include "UI/LabelPlacement.h"

#include <memory>

namespace Data
{
class BigDecimal;
} // namespace Data

namespace Engine
{
class Camera;
class CanvasGroup;
class ComponentRegistry;
class Container;
class ParticleEffect;
class RectTransform;
class Text;
class TweenManager;
} // namespace Engine

namespace Common
{
class ICollectSound;
} // namespace Common

namespace UI
{

// The price tag over a pet carried to a customer or over a tips pile. It follows its target until
// collected, then bursts coins, rises and fades, and goes back to its pool. It sits three levels
// below the canvas rectangle, with its coin burst as a child.
class PriceUI : public Engine::Behaviour, public Core::Level::IPriceLabel
{
public:
    using Pool = Engine::Pool<PriceUI, Engine::Transform&>;

    static constexpr Engine::Vector2 FOLLOW_OFFSET{0.0f, 100.0f};
    static constexpr float FADE_DURATION = 0.75f;
    // Back in the pool this long after the collection began.
    static constexpr float COLLECT_DURATION = 1.0f;
    // Canvas units the tag rises per tween step, times the fading value.
    static constexpr float RISE_PER_STEP = 1.5f;
    static constexpr float BURST_HEIGHT = 1.0f;

    // Scene files: "price" (a text) and "particles" (the coin burst, a child).
    static void Register(Engine::ComponentRegistry& registry);

    void SetViews(Engine::Text* price, Engine::ParticleEffect* particles);
    void SetCamera(Engine::Camera* camera) { _cam = camera; }
    void SetTweenManager(Engine::TweenManager* tweens) { _tweens = tweens; }
    void SetCollectSound(Common::ICollectSound* sound) { _sound = sound; }
    // The pool Collect() returns the tag to; a cell, since the pool is made after its first tags.
    void SetHome(std::shared_ptr<Pool*> home) { _home = std::move(home); }
    void Inject(Engine::Container& container);

    // Pools hand the tag out visible and following the target.
    void OnSpawn(Engine::Transform& target);

    void SetPrice(const Data::BigDecimal& price) override;
    // Starts the collect animation, which ends with the tag back in the pool. Once per spawn:
    // a second call while it runs does nothing.
    void Collect(Pool& pool);
    // The same, back to the pool that made the tag.
    void Collect() override;

    bool IsCollected() const { return _collected; }
    Engine::Transform* Target() const { return _target; }

    void Update(const Engine::FrameTime& frame) override;

protected:
    void Awake() override;

private:
    void Finish(Pool& pool);

    Common::ICollectSound* _sound = nullptr;
    Engine::Text* _price = nullptr;
    Engine::ParticleEffect* _particles = nullptr;
    Engine::Transform* _target = nullptr;
    Engine::Camera* _cam = nullptr;
    LabelPlacement _placement;
    bool _collected = false;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::TweenManager* _tweens = nullptr;
    std::shared_ptr<Pool*> _home;
};
} // namespace UI
