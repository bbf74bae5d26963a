#pragma once

#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/IInitializable.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class ILootBoxesButton;

// The player's unopened loot boxes: their count, shown on the heads-up button and kept across levels.
class LootBoxesManager final : public Engine::IInitializable, public Data::ISavable
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.LootBoxesManager";

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.LootBoxesManager+SaveData, Core";

        std::int32_t LootBoxesCount = 0;

        static constexpr auto Fields() { return std::tuple{Data::Field("LootBoxesCount", &SaveData::LootBoxesCount)}; }
    };

    // The heads-up button when the level has one.
    void Inject(Engine::Container& container);
    // Shows the count (none: the button hides).
    void Initialize() override;

    std::int32_t LootBoxesCount() const { return _lootBoxesCount; }
    // Sets the count and the number on the button.
    void SetLootBoxesCount(std::int32_t count);
    void AddBoxes(std::int32_t count);

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    // A record of another type, or none, leaves the count as it is.
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return false; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    std::int32_t _lootBoxesCount = 0;
    ILootBoxesButton* _button = nullptr;
};
} // namespace Core::Level
