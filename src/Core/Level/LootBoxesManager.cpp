#include "Core/Level/LootBoxesManager.h"

#include "Core/Level/ILootBoxesButton.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"

#include <algorithm>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<LootBoxesManager::SaveData> REGISTERED;
} // namespace

void LootBoxesManager::Inject(Engine::Container& container) { _button = container.TryResolve<ILootBoxesButton>(); }

void LootBoxesManager::Initialize() { SetLootBoxesCount(_lootBoxesCount); }

void LootBoxesManager::SetLootBoxesCount(std::int32_t count)
{
    _lootBoxesCount = count;
    if (_button != nullptr)
        _button->SetShowedCount(count);
}

void LootBoxesManager::AddBoxes(std::int32_t count) { SetLootBoxesCount(_lootBoxesCount + count); }

std::unique_ptr<Data::ISaveData> LootBoxesManager::Serialize() const
{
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
