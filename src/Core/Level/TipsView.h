#pragma once

#include "Core/Level/ClickableView.h"
#include "Data/BigDecimal.h"
#include "Engine/Event.h"
#include "Engine/Pool.h"

namespace Engine
{
class ComponentRegistry;
class Container;
class Transform;
} // namespace Engine

namespace Core::Level
{
class IPriceLabel;
template <typename Label> class ILabelPool;

// A pile of tips on a seat, with its price label, waiting for a tap.
class TipsView : public ClickableView
{
public:
    using Pool = Engine::Pool<TipsView, Engine::Transform&>;

    // Scene files: no fields.
    static void Register(Engine::ComponentRegistry& registry);

    void Inject(Engine::Container& container);
    // Placed on a tips point, with a price label that follows it.
    void OnSpawn(Engine::Transform& tipsPoint);
    // The label is collected back into its pool.
    void OnDespawn();

    void SetAmount(const Data::BigDecimal& amount);
    const Data::BigDecimal& Amount() const { return _amount; }
    Engine::Transform* TipsPoint() const { return _tipsPoint; }

    // Raised with the pile itself, in place of the plain notification.
    Engine::Event<TipsView&> Clicked;
    void Click() override { Clicked.Raise(*this); }

private:
    Data::BigDecimal _amount;
    Engine::Transform* _tipsPoint = nullptr;
    IPriceLabel* _label = nullptr;
    ILabelPool<IPriceLabel>* _labels = nullptr;
};
} // namespace Core::Level
