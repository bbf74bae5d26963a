/*
 * Builds one seat per view and answers questions about them by scanning the list in view order,
 * without keeping any counters. Inject has to come before Initialize, which uses the factory, and
 * Initialize before Deserialize, which unlocks seats that must already exist. Saving stores only
 * how many seats were opened beyond the default ones, and loading replays that number through
 * UnlockSeat.
 */
#include "Core/Level/SeatsManager.h"

#include "Core/Level/SeatView.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"
#include "Engine/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<SeatsManager::SaveData> REGISTERED;
} // namespace

void SeatsManager::Inject(Engine::Container& container) { _factory = &container.Resolve<Seat::Factory>(); }

void SeatsManager::Initialize()
{
    _seats.clear();
    for (SeatView* view : _views)
        _seats.push_back(_factory->Create(*view));
}

bool SeatsManager::HasFreeSeats() const
{
    return std::ranges::any_of(_seats, [](const auto& seat) { return seat->IsUnlocked() && seat->IsFree(); });
}

Seat& SeatsManager::TakeFreeSeat() const
{
    // The seat stays free until its Take is called, so a second call before that returns the same
    // seat.
    for (const auto& seat : _seats)
        if (seat->IsUnlocked() && seat->IsFree())
            return *seat;
    throw std::logic_error("SeatsManager::TakeFreeSeat: no free seat");
}

std::int32_t SeatsManager::LockedCount() const
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(_seats, [](const auto& seat) { return !seat->IsUnlocked(); }));
}

void SeatsManager::UnlockSeat(std::int32_t count)
{
    // Too large a count is only logged; the loop below still unlocks every seat that is left.
    if (LockedCount() < count)
        Engine::Log::Error("Try unlock more seats then exists");
    for (const auto& seat : _seats)
    {
        if (count <= 0)
            break;
        if (!seat->IsUnlocked())
        {
            seat->Unlock();
            --count;
        }
    }
}

std::unique_ptr<Data::ISaveData> SeatsManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    const auto unlocked = std::ranges::count_if(_seats, [](const auto& seat) { return seat->IsUnlocked(); });
    const auto byDefault =
        std::ranges::count_if(_views, [](const SeatView* view) { return view->IsUnlockedByDefault(); });
    // With 6 seats, 2 open by default and 5 open now, 3 is stored; loading finds 4 locked seats,
    // opens 3 and is back at 5.
    record->UnlockedSeatsCount = static_cast<std::int32_t>(unlocked - byDefault);
    return record;
}

void SeatsManager::Deserialize(const Data::ISaveData* saveData)
{
    // The cast gives null for a null record as well as for one of another type, and the seats then
    // keep their defaults.
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    if (record == nullptr)
        return;
    // A negative count becomes 0 and one above the locked seats is cut to that number, so a level
    // with fewer seats loads without the error log.
    UnlockSeat(std::clamp(record->UnlockedSeatsCount, 0, LockedCount()));
}
} // namespace Core::Level
