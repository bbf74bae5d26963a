/*
 * Passes the boost's on or off state to each machine's effect and builds the save record through
 * RecordOf. The registration object for that record is constructed during static initialization.
 */
#include "Core/Level/MachineBoostManager.h"

#include "Core/Level/Machine.h"
#include "Core/Level/MachinesManager.h"
#include "Data/SaveDataRegistry.h"

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<MachineBoostManager::SaveData> REGISTERED;
} // namespace

std::unique_ptr<Data::ISaveData> MachineBoostManager::Serialize() const { return RecordOf<MachineBoostManager>(); }

void MachineBoostManager::ActivateBoostFX(bool isActive)
{
    for (const auto& machine : Machines().Machines())
        machine->ActiveBoostFX(isActive);
}
} // namespace Core::Level
