/*
 * Passes the boost effect's switch to the cashiers that exist at the time of the call, and builds
 * the save record through the shared RecordOf template.
 */
#include "Core/Level/CashierBoostManager.h"

#include "Core/Level/CashiersManager.h"
#include "Data/SaveDataRegistry.h"

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<CashierBoostManager::SaveData> REGISTERED;
} // namespace

std::unique_ptr<Data::ISaveData> CashierBoostManager::Serialize() const { return RecordOf<CashierBoostManager>(); }

void CashierBoostManager::ActivateBoostFX(bool isActive)
{
    for (const auto& cashier : Cashiers().Cashiers())
        cashier->ActiveBoostFX(isActive);
}
} // namespace Core::Level
