/*
 * Round-trips a nested record through the save interface: Serialize hands out an owned copy of
 * State, and Deserialize copies a matching record back over it. Each Fields() pairs a name with a
 * member pointer, so an Item inside Inventory is described the same way as the record that holds
 * it. State is public, so a test can set it before saving and compare it after restoring.
 */
#pragma once

#include "Data/ISavable.h"
#include "Data/SaveRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace TestSupport
{
// A savable whose record nests values, standing in for the equipment: two optional texts and a list of objects
// without markers.
class EquipmentSavable final : public Data::ISavable
{
public:
    struct Item
    {
        std::string Name;
        std::string Guid;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("Name", &Item::Name), Data::Field("Guid", &Item::Guid)};
        }
        bool operator==(const Item&) const = default;
    };
    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.EquipManager+SaveData, Core";
        std::optional<std::string> Hat;
        std::optional<std::string> Hand;
        std::vector<Item> Inventory;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("Hat", &SaveData::Hat), Data::Field("Hand", &SaveData::Hand),
                              Data::Field("Inventory", &SaveData::Inventory)};
        }
    };

    SaveData State;

    std::unique_ptr<Data::ISaveData> Serialize() const override { return std::make_unique<SaveData>(State); }
    void Deserialize(const Data::ISaveData* saveData) override
    {
        // The cast gives null for a null pointer as well as for a record of another type, so
        // either one leaves State as it was.
        if (const auto* record = dynamic_cast<const SaveData*>(saveData))
            State = *record;
    }
    bool IsClearable() const override { return false; }
    std::string_view SaveKey() const override { return "Core.Level.EquipManager"; }
};
} // namespace TestSupport
