#pragma once

#include "Core/Level/Order.h"
#include "Data/MachineType.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Container;
class Random;
} // namespace Engine

namespace Core::Level
{
class MachinesManager;

// Makes the customers' orders from the pet kinds the shop has opened, preferring kinds with a
// free machine slot.
class OrdersManager final : public Engine::IInitializable
{
public:
    void Inject(Engine::Container& container);
    void Initialize() override;

    Order CreateOrder();
    Data::MachineType RollType();
    // 1 below level 10, 1 or 2 up to 29, 1 at 30, 1 to 3 from 31.
    std::int32_t RollCount(Data::MachineType type);
    void UpdateAvailableTypesForOrder();

    const std::vector<Data::MachineType>& AvailableTypes() const { return _availableTypes; }

private:
    MachinesManager* _machines = nullptr;
    Engine::Random* _random = nullptr;
    std::vector<Data::MachineType> _availableTypes;
    std::vector<Data::MachineType> _freeTypes;
    Engine::Subscription _unlocked;
};
} // namespace Core::Level
