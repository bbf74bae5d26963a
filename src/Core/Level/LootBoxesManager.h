#pragma once

#include "Core/Level/ILootBoxesScreen.h"
#include "Data/EquipRarity.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Data
{
class EquipData;
} // namespace Data

namespace Engine
{
class Container;
class Random;
} // namespace Engine

namespace Core::Level
{
class EquipManager;
class ILootBoxesButton;

// The player's unopened loot boxes: their count, shown on the heads-up button and kept across levels,
// and what opening one gives: two items of rolled rarities, preferring items not owned yet.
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

    // A draw above these is Epic, else above RARE_THRESHOLD Rare, else Common: about 70 % Common,
    // 25 % Rare and 5 % Epic.
    static constexpr float EPIC_THRESHOLD = 0.95f;
    static constexpr float RARE_THRESHOLD = 0.7f;

    // The catalogue, the equipment and the random generator; the heads-up button and the opening
    // screen when the level has them.
    void Inject(Engine::Container& container);
    // Shows the count (none: the button hides) and hands the screen the roll.
    void Initialize() override;

    // Opens one box: two items, each of a rarity of its own draw, neither a name owned (nor the
    // first's, for the second) while its rarity has an item not owned; both join the inventory.
    // With no box (a count of 0 or less) it gives two empty items and changes nothing.
    ILootBoxesScreen::Items RollBox();
    static Data::EquipRarity RollRarity(Engine::Random& random);
    // The rarity of a draw in [0, 1], compared in single precision.
    static Data::EquipRarity RarityOf(float draw);
    // The next box gives the tutorial's "Winter Hat" and "Bone", whatever is rolled; once.
    void ForceTutorialRoll() { _forceTutorialRoll = true; }
    // The screen has shown a box: it opens again for the next one while boxes remain.
    void OnLootBoxOpened();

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
    bool _forceTutorialRoll = false;
    ILootBoxesButton* _button = nullptr;
    ILootBoxesScreen* _screen = nullptr;
    const Data::EquipData* _equipData = nullptr;
    EquipManager* _equip = nullptr;
    Engine::Random* _random = nullptr;
    Engine::Subscription _opened;
};
} // namespace Core::Level
