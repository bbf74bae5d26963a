#pragma once

#include "Core/Level/IMachineStatsList.h"
#include "Core/Level/Machine.h"
#include "Data/ISavable.h"
#include "Data/MachineBalance.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class MachineView;

// The machines of the level in level order: their levels in the save, their total income, and
// the news that one was bought or upgraded.
class MachinesManager final : public Engine::IInitializable, public Data::ISavable, public IMachineStatsList
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.MachinesManager";

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.MachinesManager+SaveData, Core";

        std::vector<std::int32_t> MachineLevels;

        // A level above this balance's maximum was written by another balance and is replayed as it is; one above
        // every balance's maximum no game wrote.
        static constexpr auto Fields()
        {
            return std::tuple{
                Data::Field("MachineLevels", &SaveData::MachineLevels)
                    .Between(std::numeric_limits<std::int32_t>::min(), Data::MachineBalance::HIGHEST_MAX_LEVEL)};
        }
    };

    // The same count of views and balances, in level order.
    MachinesManager(std::vector<MachineView*> views, std::vector<Data::MachineBalance> balances);

    void Inject(Engine::Container& container);
    void Initialize() override;

    const std::vector<std::unique_ptr<Machine>>& Machines() const { return _machines; }
    // Call only when the level has a machine.
    Data::MachineType InitialMachineType() const;
    bool HasFreeMachineFor(Data::MachineType type) const;
    // The first machine of the kind with a free slot; call only when HasFreeMachineFor(type).
    Machine& GetFreeMachineFor(Data::MachineType type) const;
    Data::BigDecimal TotalIncome() const;

    Engine::Event<> NewMachineUnlocked;
    Engine::Event<> AnyMachineUpgraded;

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return true; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

    std::size_t MachinesCount() const override { return _machines.size(); }
    Data::MachineType MachineTypeAt(std::size_t index) const override { return _machines.at(index)->Type(); }
    Data::IHasStat& MachineStatsAt(std::size_t index) override { return *_machines.at(index); }

private:
    std::vector<MachineView*> _views;
    std::vector<Data::MachineBalance> _balances;
    std::vector<std::unique_ptr<Machine>> _machines;
    std::vector<Engine::Subscription> _subscriptions;
    Machine::Factory* _factory = nullptr;
};
} // namespace Core::Level
