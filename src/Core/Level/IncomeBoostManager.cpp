/*
 * Registers the income boost's save record during static initialization, and builds that record
 * through RecordOf when saving.
 */
#include "Core/Level/IncomeBoostManager.h"

#include "Data/SaveDataRegistry.h"

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<IncomeBoostManager::SaveData> REGISTERED;
} // namespace

std::unique_ptr<Data::ISaveData> IncomeBoostManager::Serialize() const { return RecordOf<IncomeBoostManager>(); }
} // namespace Core::Level
