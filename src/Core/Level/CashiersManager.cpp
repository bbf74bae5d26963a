/*
 * Hands out the level's cashier bodies from the front of a queue, one for each cashier, so the
 * queue's length is the number of free places. The start, a restored save and an opened box all
 * create cashiers through CreateCashier. Initialize must run before Deserialize, since the first
 * cashier made is the player's and the saved count leaves it out.
 */
#include "Core/Level/CashiersManager.h"

#include "Core/Level/CashierView.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"
#include "Engine/Transform.h"

#include <stdexcept>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<CashiersManager::SaveData> REGISTERED;
} // namespace

CashiersManager::CashiersManager(std::vector<CashierView*> views) : _notSpawned(views.begin(), views.end()) {}

void CashiersManager::Inject(Engine::Container& container)
{
    _factory = &container.Resolve<Cashier::Factory>();
    _boxFactory = &container.Resolve<Box::Factory>();
}

void CashiersManager::Initialize() { CreateCashier(NextView()); }

void CashiersManager::Tick()
{
    // By index: a tick never adds a cashier, but stay safe if one is created meanwhile.
    for (std::size_t i = 0; i < _cashiers.size(); ++i)
        _cashiers[i]->Tick();
}

CashierView& CashiersManager::NextView()
{
    if (_notSpawned.empty())
        throw std::logic_error("CashiersManager: no cashier body is left for another cashier");
    CashierView* view = _notSpawned.front();
    _notSpawned.pop_front();
    return *view;
}

// The first event is raised while the list lacks the new cashier; the second comes once it is
// initialized and stands last in the list, ready for subscribers to read.
Cashier& CashiersManager::CreateCashier(CashierView& view)
{
    BeforeCashierCreated.Raise();
    auto cashier = _factory->Create(view);
    cashier->Initialize();
    Cashier& created = *cashier;
    _cashiers.push_back(std::move(cashier));
    CashierCreated.Raise();
    return created;
}

void CashiersManager::AddCashier(std::int32_t count, std::function<float()> speed)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        // The body is reserved when the box is placed, not when it opens, so a waiting box already
        // uses up a place.
        CashierView& view = NextView();
        auto box = _boxFactory->Create(view.GetTransform().Position());
        box->Initialize(
            [this, &view, speed]
            {
                --_waitingInBoxes;
                Cashier& cashier = CreateCashier(view);
                // Asked when the box opens, so the factor is the one valid then; an empty function
                // counts as 1.
                const float factor = speed ? speed() : 1.0f;
                cashier.Stats().Set(Data::StatType::Speed, [factor](float value) { return value * factor; });
            });
        _boxes.push_back(std::move(box));
        ++_waitingInBoxes;
    }
}

std::unique_ptr<Data::ISaveData> CashiersManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    // The player's cashier is left out: four cashiers are saved as 3.
    record->CashiersCount = static_cast<std::int32_t>(_cashiers.size()) - 1;
    return record;
}

std::string CashiersManager::CheckRecord(const Data::ISaveData* saveData) const
{
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    // A null or foreign record passes here, as Deserialize ignores it too. With four bodies left a
    // count of 4 passes and 5 returns the message.
    if (record == nullptr || record->CashiersCount <= static_cast<std::int64_t>(_notSpawned.size()))
        return {};
    return "CashiersCount is " + std::to_string(record->CashiersCount) + ", but the level has bodies for only " +
           std::to_string(_notSpawned.size()) + " more cashiers";
}

void CashiersManager::Deserialize(const Data::ISaveData* saveData)
{
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    if (record == nullptr)
        return;
    for (std::int32_t i = 0; i < record->CashiersCount; ++i)
        CreateCashier(NextView());
}
} // namespace Core::Level
