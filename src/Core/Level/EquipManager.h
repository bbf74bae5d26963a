#pragma once

#include "Data/Equip.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Data
{
class EquipData;
} // namespace Data

namespace Engine
{
class Container;
class GameObject;
class IGuidGenerator;
class TemplateLibrary;
class Transform;
} // namespace Engine

namespace Core::Level
{
class CashiersManager;
class IEquipButton;
class IEquipInfoScreen;
class IEquipScreen;
class StatsManager;

// The player's equipment: every owned copy in the order gained, and the hat and hand item the
// player's cashier wears. A worn item multiplies every machine's income by its rarity's factor and
// the player's cashier's stats by its own; taking it off divides them again. Kept across levels.
class EquipManager final : public Engine::IInitializable, public Data::ISavable
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.EquipManager";

    // One owned copy in the save.
    struct EquipSave
    {
        std::string Name;
        std::string Guid;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("Name", &EquipSave::Name), Data::Field("Guid", &EquipSave::Guid)};
        }
    };

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.EquipManager+SaveData, Core";

        // Names of the worn items; none when the slot is empty.
        std::optional<std::string> Hat;
        std::optional<std::string> Hand;
        std::vector<EquipSave> Inventory;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("Hat", &SaveData::Hat), Data::Field("Hand", &SaveData::Hand),
                              Data::Field("Inventory", &SaveData::Inventory)};
        }
    };

    EquipManager() = default;
    EquipManager(const EquipManager&) = delete;
    EquipManager& operator=(const EquipManager&) = delete;

    // The catalogue, the cashiers, the stats, the identifiers, the templates; the screens and the
    // button when the level has them.
    void Inject(Engine::Container& container);
    // Takes the default hat (the first object on the player's cashier's hat point) and hands the
    // screens what they show.
    void Initialize() override;

    // A copy of the owned items in the order gained.
    std::vector<Data::Equip> Inventory() const { return _inventory; }
    std::size_t InventoryCount() const { return _inventory.size(); }
    const std::optional<Data::Equip>& Hat() const { return _hat; }
    const std::optional<Data::Equip>& Hand() const { return _hand; }
    // Whether that very copy (same name and identifier) is worn in its slot.
    bool IsEquipped(const Data::Equip& item) const;
    // Appends the item with a new identifier and returns the owned copy; a first copy of its name
    // marks the equipment button.
    const Data::Equip& AddToInventory(Data::Equip item);
    // Puts the item on the player's cashier in its slot, taking off what was there first.
    void Wear(Data::Equip item);
    // Takes the item off when it is the copy worn; a copy not worn changes nothing.
    void Remove(const Data::Equip& item, bool updateView);

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    // Replaces the inventory and what is worn. A name the catalogue no longer has is logged and
    // skipped, and the rest is restored.
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return false; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

    // The cap the player's cashier wears while no hat is; none when its hat point is bare.
    Engine::GameObject* DefaultHat() const { return _defaultHat; }

private:
    Engine::Transform& PointOf(Data::EquipType type) const;
    void ApplyFactors(const Data::Equip& item, bool wear);
    void ClearPoint(Engine::Transform& point);
    void ShowDefaultHat();
    void UpdateScreen();
    std::vector<Data::Equip> OfType(Data::EquipType type) const;

    const Data::EquipData* _data = nullptr;
    CashiersManager* _cashiers = nullptr;
    StatsManager* _stats = nullptr;
    Engine::IGuidGenerator* _guids = nullptr;
    Engine::TemplateLibrary* _templates = nullptr;
    IEquipButton* _button = nullptr;
    IEquipScreen* _screen = nullptr;
    IEquipInfoScreen* _infoScreen = nullptr;

    std::optional<Data::Equip> _hat;
    std::optional<Data::Equip> _hand;
    std::vector<Data::Equip> _inventory;
    Engine::GameObject* _defaultHat = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};
} // namespace Core::Level
