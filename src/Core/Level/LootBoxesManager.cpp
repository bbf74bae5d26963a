/*
 * Counts the unopened loot boxes and turns one box into two inventory items. Initialize hands the
 * screen RollBox as a callback, and the screen's Opened event comes back to OnLootBoxOpened, which
 * shows it again while boxes remain. The count changes through SetLootBoxesCount, which keeps the
 * button's number in step. Inject must run before Initialize, which uses the button, screen and
 * catalogue found there.
 */
#include "Core/Level/LootBoxesManager.h"

#include "Core/Level/EquipManager.h"
#include "Core/Level/ILootBoxesButton.h"
#include "Data/EquipData.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"
#include "Engine/Log.h"
#include "Engine/Random.h"

#include <optional>
#include <string>
#include <vector>

#include <algorithm>

namespace Core::Level
{
namespace
{
// At namespace scope, so it is constructed during static initialization and no manager has to make
// it.
const Data::SaveDataRegistry::Registration<LootBoxesManager::SaveData> REGISTERED;
} // namespace

void LootBoxesManager::Inject(Engine::Container& container)
{
    _button = container.TryResolve<ILootBoxesButton>();
    _screen = container.TryResolve<ILootBoxesScreen>();
    _equipData = container.TryResolve<Data::EquipData>();
    _equip = container.TryResolve<EquipManager>();
    // Required, unlike the four lookups above, whose results are tested for null before use;
    // RollBox uses the generator untested.
    _random = &container.Resolve<Engine::Random>();
}

void LootBoxesManager::Initialize()
{
    // A count restored before Inject found no button to show it on, so it is pushed once more
    // here.
    SetLootBoxesCount(_lootBoxesCount);
    if (_screen != nullptr && _equipData != nullptr)
    {
        _screen->Initialize([this] { return RollBox(); }, *_equipData);
        _opened = _screen->Opened().SubscribeScoped([this] { OnLootBoxOpened(); });
    }
}

Data::EquipRarity LootBoxesManager::RarityOf(float draw)
{
    // Epic goes first because such a draw also passes the Rare test. The comparisons are strict:
    // 0.8 is Rare, while exactly 0.95f is still Rare and exactly 0.7f still Common.
    if (draw > EPIC_THRESHOLD)
        return Data::EquipRarity::Epic;
    if (draw > RARE_THRESHOLD)
        return Data::EquipRarity::Rare;
    return Data::EquipRarity::Common;
}

Data::EquipRarity LootBoxesManager::RollRarity(Engine::Random& random) { return RarityOf(random.Value()); }

ILootBoxesScreen::Items LootBoxesManager::RollBox()
{
    // An edited save may hold a count below zero: that is no box, not a debt to roll further into.
    if (_lootBoxesCount <= 0 || _equipData == nullptr || _equip == nullptr)
        return {};
    // A local copy, so adding the first item to it steers the second roll without touching the
    // inventory.
    std::vector<Data::Equip> except = _equip->Inventory();
    Data::Equip first = _equipData->GetRandomEquip(RollRarity(*_random), except, *_random);
    except.push_back(first);
    Data::Equip second = _equipData->GetRandomEquip(RollRarity(*_random), except, *_random);
    // Past the checks above the box is spent. Opening the last one takes the count from 1 to 0,
    // and OnLootBoxOpened then leaves the screen alone.
    SetLootBoxesCount(_lootBoxesCount - 1);
    if (_forceTutorialRoll)
    {
        // Cleared only by a roll that had a box to open; a call turned away at the top leaves the
        // tutorial's roll pending.
        _forceTutorialRoll = false;
        std::optional<Data::Equip> hat = _equipData->Get(Data::EquipData::TUTORIAL_HAT);
        std::optional<Data::Equip> hand = _equipData->Get(Data::EquipData::TUTORIAL_HAND);
        // A catalogue without them keeps what was rolled rather than giving an empty item.
        if (hat.has_value())
            first = std::move(*hat);
        else
            Engine::Log::Error("LootBoxesManager: the catalogue has no \"" +
                               std::string(Data::EquipData::TUTORIAL_HAT) + "\" for the tutorial's box; it gives \"" +
                               first.Name + "\"");
        if (hand.has_value())
            second = std::move(*hand);
        else
            Engine::Log::Error("LootBoxesManager: the catalogue has no \"" +
                               std::string(Data::EquipData::TUTORIAL_HAND) + "\" for the tutorial's box; it gives \"" +
                               second.Name + "\"");
    }
    // The screen gets what AddToInventory returns, since the rolled items have been moved from.
    Data::Equip firstOwned = _equip->AddToInventory(std::move(first));
    Data::Equip secondOwned = _equip->AddToInventory(std::move(second));
    return {std::move(firstOwned), std::move(secondOwned)};
}

void LootBoxesManager::OnLootBoxOpened()
{
    if (_lootBoxesCount > 0 && _screen != nullptr)
        _screen->Show();
}

void LootBoxesManager::SetLootBoxesCount(std::int32_t count)
{
    _lootBoxesCount = count;
    if (_button != nullptr)
        _button->SetShowedCount(count);
}

void LootBoxesManager::AddBoxes(std::int32_t count) { SetLootBoxesCount(_lootBoxesCount + count); }

std::unique_ptr<Data::ISaveData> LootBoxesManager::Serialize() const
{
    // Only the count is saved; a pending tutorial roll is not part of the record.
    auto record = std::make_unique<SaveData>();
    record->LootBoxesCount = _lootBoxesCount;
    return record;
}

void LootBoxesManager::Deserialize(const Data::ISaveData* saveData)
{
    // A negative count, which no game writes, counts as none.
    if (const auto* record = dynamic_cast<const SaveData*>(saveData))
        SetLootBoxesCount(std::max(record->LootBoxesCount, 0));
}
} // namespace Core::Level
