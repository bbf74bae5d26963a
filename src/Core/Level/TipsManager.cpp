/*
 * Turns a customer's leaving into money on a seat, and a tap on that money into currency. The map
 * holds at most one pile for each tips point, so a second tip there grows the first. Its entry
 * also keeps the click subscription that leads to Collect, and erasing the entry frees the point
 * for a new pile.
 */
#include "Core/Level/TipsManager.h"

#include "Common/Vibrator.h"
#include "Core/Level/ITipsPermission.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/Random.h"

namespace Core::Level
{
void TipsManager::Inject(Engine::Container& container)
{
    _pool = container.TryResolve<TipsView::Pool>();
    _currency = &container.Resolve<Data::Currency>();
    _machines = &container.Resolve<MachinesManager>();
    _vibrator = container.TryResolve<Common::Vibrator>();
    _permission = container.TryResolve<ITipsPermission>();
    _random = &container.Resolve<Engine::Random>();
}

bool TipsManager::Allowed() const { return _permission == nullptr || _permission->TipsAllowed(); }

TipsView* TipsManager::PileAt(const Engine::Transform& tipsPoint) const
{
    const auto it = _piles.find(&tipsPoint);
    return it != _piles.end() ? it->second.View : nullptr;
}

void TipsManager::TryLeaveTips(Engine::Transform& tipsPoint)
{
    // A forced tip draws no random number, but it still needs the permission and the pool checked
    // next.
    const bool tips = ForceTipsFromTutorial || _random->Value() <= TIPS_CHANCE;
    if (!tips || !Allowed() || _pool == nullptr)
        return;
    // A total income of 100 gives about 15 before CeilSmall.
    const Data::BigDecimal amount =
        Data::BigDecimal::CeilSmall(_machines->TotalIncome() * Data::BigDecimal(static_cast<double>(TIPS_FACTOR)));
    if (TipsView* pile = PileAt(tipsPoint))
    {
        pile->SetAmount(pile->Amount() + amount);
        return;
    }
    TipsView& pile = _pool->Spawn(tipsPoint);
    Pile& entry = _piles[&tipsPoint];
    entry.View = &pile;
    entry.Click = pile.Clicked.SubscribeScoped([this](TipsView& view) { Collect(view); });
    pile.SetAmount(amount);
    TipsLeft.Raise(pile.GetTransform());
}

void TipsManager::Collect(TipsView& pile)
{
    const auto it = _piles.find(pile.TipsPoint());
    // Pays only if the map still holds this very pile for its point.
    if (it == _piles.end() || it->second.View != &pile)
        return;
    it->second.Click.Reset();
    // Copied before Despawn, because the pooled view's next OnSpawn sets its amount to zero.
    const Data::BigDecimal amount = pile.Amount();
    pile.SetAmount(amount);
    _currency->Add(amount);
    _piles.erase(it);
    _pool->Despawn(pile);
    if (_vibrator != nullptr)
        _vibrator->Vibrate();
    TipsClicked.Raise();
}
} // namespace Core::Level
