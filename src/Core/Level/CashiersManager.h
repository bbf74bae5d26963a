#pragma once

#include "Core/Level/Box.h"
#include "Core/Level/Cashier.h"
#include "Core/Level/ICashierStatsList.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

#include <cstdint>
#include <deque>
#include <functional>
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
class CashierView;

// The cashiers of the floor, the player's first: creates them, ticks them and counts them in the
// save. Bought cashiers arrive in an unlock box.
class CashiersManager final : public Engine::IInitializable,
                              public Engine::ITickable,
                              public Data::ISavable,
                              public ICashierStatsList
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.CashiersManager";

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.CashiersManager+SaveData, Core";

        // Cashiers besides the player's.
        std::int32_t CashiersCount = 0;

        static constexpr auto Fields() { return std::tuple{Data::Field("CashiersCount", &SaveData::CashiersCount)}; }
    };

    // More cashiers than the level has bodies left cannot be restored.
    std::string CheckRecord(const Data::ISaveData* saveData) const override;

    explicit CashiersManager(std::vector<CashierView*> views);

    void Inject(Engine::Container& container);
    // Creates the player's cashier.
    void Initialize() override;
    void Tick() override;

    // Places `count` boxes; each tapped box brings a cashier whose speed is multiplied by speed().
    void AddCashier(std::int32_t count, std::function<float()> speed);

    // Bought cashiers whose box has not brought them yet.
    std::int32_t WaitingInBoxes() const { return _waitingInBoxes; }
    // Cashier places left for cashiers to come.
    std::int32_t FreePlacesCount() const { return static_cast<std::int32_t>(_notSpawned.size()); }

    Cashier& Player() const { return *_cashiers.front(); }
    const std::vector<std::unique_ptr<Cashier>>& Cashiers() const { return _cashiers; }

    Engine::Event<> BeforeCashierCreated;
    Engine::Event<> CashierCreated;

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return true; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

    std::size_t CashiersCount() const override { return _cashiers.size(); }
    Data::IHasStat& CashierStatsAt(std::size_t index) override { return *_cashiers.at(index); }

private:
    CashierView& NextView();
    Cashier& CreateCashier(CashierView& view);

    std::deque<CashierView*> _notSpawned;
    std::vector<std::unique_ptr<Cashier>> _cashiers;
    std::vector<std::unique_ptr<Box>> _boxes;
    Cashier::Factory* _factory = nullptr;
    Box::Factory* _boxFactory = nullptr;
    std::int32_t _waitingInBoxes = 0;
};
} // namespace Core::Level
