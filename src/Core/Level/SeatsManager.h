#pragma once

#include "Core/Level/Seat.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/IInitializable.h"

#include <cstdint>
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
class SeatView;

// The seats of the floor: which exist, which are unlocked and which are free.
class SeatsManager final : public Engine::IInitializable, public Data::ISavable
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.SeatsManager";

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.SeatsManager+SaveData, Core";

        // Seats unlocked beyond those unlocked by default.
        std::int32_t UnlockedSeatsCount = 0;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("UnlockedSeatsCount", &SaveData::UnlockedSeatsCount)};
        }
    };

    explicit SeatsManager(std::vector<SeatView*> views) : _views(std::move(views)) {}

    void Inject(Engine::Container& container);
    // One seat per view, in the views' order.
    void Initialize() override;

    const std::vector<std::unique_ptr<Seat>>& Seats() const { return _seats; }
    bool HasFreeSeats() const;
    // The first free unlocked seat; the customer marks it taken. Call only when HasFreeSeats().
    Seat& TakeFreeSeat() const;
    // Unlocks the first `count` locked seats; asking for more than are locked is logged.
    void UnlockSeat(std::int32_t count);

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return true; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    std::int32_t LockedCount() const;

    std::vector<SeatView*> _views;
    std::vector<std::unique_ptr<Seat>> _seats;
    Seat::Factory* _factory = nullptr;
};
} // namespace Core::Level
