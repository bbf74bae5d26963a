/*
 * Keeps a pooled pile's amount and price label in step from OnSpawn, which ties them to a tips
 * point, to OnDespawn, which gives the label up.
 */
#include "Core/Level/TipsView.h"

#include "Core/Level/IPriceLabel.h"
#include "Core/Level/IUnitLabels.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/Transform.h"

namespace Core::Level
{
void TipsView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<TipsView>("TipsView", [](TipsView&, Engine::ComponentParams&) {});
}

void TipsView::Inject(Engine::Container& container) { _labels = container.TryResolve<ILabelPool<IPriceLabel>>(); }

void TipsView::OnSpawn(Engine::Transform& tipsPoint)
{
    _tipsPoint = &tipsPoint;
    GetTransform().SetPosition(tipsPoint.Position());
    // A reused view would otherwise start with its last pile's amount.
    _amount = Data::BigDecimal();
    if (_labels != nullptr)
        _label = &_labels->Spawn(GetTransform());
}

void TipsView::OnDespawn()
{
    if (_label != nullptr)
        _label->Collect();
    // Cleared so that a later SetAmount cannot write to a label already handed back.
    _label = nullptr;
}

void TipsView::SetAmount(const Data::BigDecimal& amount)
{
    _amount = amount;
    if (_label != nullptr)
        _label->SetPrice(amount);
}
} // namespace Core::Level
