/*
 * Keeps the player's owned equipment and shows worn items on the player's cashier as models and
 * stat factors. Wear and Remove mirror each other: one instantiates the model and multiplies, the
 * other destroys the model and divides, so a factor applied has to be undone exactly once. The
 * worn slots hold their own copies of the items. Initialize has to run before a hat is worn,
 * because it takes whatever stands first on the hat point as the default hat. Deserialize rebuilds
 * the state through the same Remove and Wear.
 */
#include "Core/Level/EquipManager.h"

#include "Core/Level/Cashier.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/IEquipButton.h"
#include "Core/Level/IEquipInfoScreen.h"
#include "Core/Level/IEquipScreen.h"
#include "Core/Level/StatsManager.h"
#include "Data/EquipData.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/IGuidGenerator.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/Template.h"
#include "Engine/TemplateLibrary.h"
#include "Engine/Transform.h"

#include <algorithm>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<EquipManager::SaveData> REGISTERED;

std::optional<std::string> NameOf(const std::optional<Data::Equip>& item)
{
    return item.has_value() ? std::optional<std::string>(item->Name) : std::nullopt;
}
} // namespace

void EquipManager::Inject(Engine::Container& container)
{
    _data = &container.Resolve<Data::EquipData>();
    _cashiers = &container.Resolve<CashiersManager>();
    _stats = &container.Resolve<StatsManager>();
    _guids = &container.Resolve<Engine::IGuidGenerator>();
    _templates = &container.Resolve<Engine::SceneManager>().Templates();
    _button = container.TryResolve<IEquipButton>();
    _screen = container.TryResolve<IEquipScreen>();
    _infoScreen = container.TryResolve<IEquipInfoScreen>();
}

void EquipManager::Initialize()
{
    // The screen gets callbacks instead of data, so each call reads the state of that moment. They
    // capture this, so they must not be called once the manager is gone.
    if (_screen != nullptr)
        _screen->Initialize([this] { return OfType(Data::EquipType::Hat); },
                            [this] { return OfType(Data::EquipType::Hand); },
                            [this](const Data::Equip& item) { return IsEquipped(item); }, [this] { return _hat; },
                            [this] { return _hand; });
    if (_infoScreen != nullptr)
    {
        _subscriptions.push_back(
            _infoScreen->WearClicked().SubscribeScoped([this](const Data::Equip& item) { Wear(item); }));
        _subscriptions.push_back(
            _infoScreen->RemoveClicked().SubscribeScoped([this](const Data::Equip& item) { Remove(item, true); }));
    }
    Engine::Transform& hatPoint = PointOf(Data::EquipType::Hat);
    _defaultHat = hatPoint.ChildCount() > 0 ? &hatPoint.GetChild(0).Owner() : nullptr;
}

bool EquipManager::IsEquipped(const Data::Equip& item) const
{
    // The name alone would not do: with one of two same-named hats worn, the identifier tells
    // which one it is.
    const std::optional<Data::Equip>& worn = item.Type == Data::EquipType::Hat ? _hat : _hand;
    return worn.has_value() && worn->Name == item.Name && worn->Guid == item.Guid;
}

const Data::Equip& EquipManager::AddToInventory(Data::Equip item)
{
    // The check runs before the append, or the new item would match its own name and the mark
    // would never show.
    if (_button != nullptr &&
        std::ranges::none_of(_inventory, [&](const Data::Equip& owned) { return owned.Name == item.Name; }))
        _button->ShowNewMark();
    item.Guid = _guids->NewGuid();
    _inventory.push_back(std::move(item));
    // The reference points into the vector, so it may dangle once the inventory grows or is
    // reloaded.
    return _inventory.back();
}

void EquipManager::Wear(Data::Equip item)
{
    std::optional<Data::Equip>& slot = item.Type == Data::EquipType::Hat ? _hat : _hand;
    // The old item comes off before the new model is created, because Remove clears the whole
    // point and would destroy the new model too. The view is left alone here, as this method
    // refreshes it at the end.
    if (slot.has_value())
        Remove(*slot, false);
    Engine::Transform& point = PointOf(item.Type);
    if (item.Type == Data::EquipType::Hat && _defaultHat != nullptr)
        _defaultHat->SetActive(false);
    _templates->Get(item.Model).Instantiate(point.Owner());
    // Must come before the move below, after which the item's stats can no longer be relied on.
    ApplyFactors(item, true);
    slot = std::move(item);
    UpdateScreen();
}

void EquipManager::Remove(const Data::Equip& item, bool updateView)
{
    // Undoing factors that were never applied would leave every machine's income below where it was.
    if (!IsEquipped(item))
        return;
    // Copied because item may refer to the slot itself, as when Wear passes *slot, and the reset
    // below ends that object's life.
    const Data::EquipType type = item.Type;
    ApplyFactors(item, false);
    (type == Data::EquipType::Hat ? _hat : _hand).reset();
    ClearPoint(PointOf(type));
    if (updateView)
    {
        ShowDefaultHat();
        UpdateScreen();
    }
}

void EquipManager::ApplyFactors(const Data::Equip& item, bool wear)
{
    const float income = _data->GetIncomeStat(item.Rarity);
    // Factors must not be zero, since removal divides by them. With a factor of 1.5, 10 becomes 15
    // when worn and 10 again when taken off.
    _stats->Set(Data::StatType::Income, [income, wear](float value) { return wear ? value * income : value / income; });
    for (const Data::EquipStat& stat : item.AdditionalStats)
        _stats->SetToPlayer(stat.StatType, [factor = stat.Value, wear](float value)
                            { return wear ? value * factor : value / factor; });
}

void EquipManager::ClearPoint(Engine::Transform& point)
{
    // Gathered first so that no child is destroyed while the list of children is being walked.
    std::vector<Engine::GameObject*> models;
    for (const auto& child : point.Owner().Children())
        if (child.get() != _defaultHat)
            models.push_back(child.get());
    for (Engine::GameObject* model : models)
        Engine::GameObject::Destroy(*model);
}

void EquipManager::ShowDefaultHat()
{
    // Only a bare head shows it: taking off a hand item must not put a second hat on.
    if (_defaultHat != nullptr)
        _defaultHat->SetActive(!_hat.has_value());
}

void EquipManager::UpdateScreen()
{
    if (_screen != nullptr)
        _screen->UpdateView();
}

Engine::Transform& EquipManager::PointOf(Data::EquipType type) const
{
    Cashier& player = _cashiers->Player();
    return type == Data::EquipType::Hat ? player.Hat() : player.Hand();
}

std::vector<Data::Equip> EquipManager::OfType(Data::EquipType type) const
{
    std::vector<Data::Equip> items;
    for (const Data::Equip& item : _inventory)
        if (item.Type == type)
            items.push_back(item);
    return items;
}

std::unique_ptr<Data::ISaveData> EquipManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    record->Hat = NameOf(_hat);
    record->Hand = NameOf(_hand);
    for (const Data::Equip& item : _inventory)
        record->Inventory.push_back({item.Name, item.Guid});
    return record;
}

void EquipManager::Deserialize(const Data::ISaveData* saveData)
{
    // A null record or one of another type gives null here, and the current equipment stays as it
    // is.
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    if (record == nullptr)
        return;
    // What is worn now comes off first, so its factors do not stay on under the restored ones.
    if (_hat.has_value())
        Remove(*_hat, false);
    if (_hand.has_value())
        Remove(*_hand, false);
    _inventory.clear();
    for (const EquipSave& entry : record->Inventory)
    {
        std::optional<Data::Equip> item = _data->Get(entry.Name);
        if (!item.has_value())
        {
            // A removed item costs the player that one copy, never the rest of the save.
            Engine::Log::Warning("EquipManager: the save owns \"" + entry.Name +
                                 "\", which the catalogue no longer has; it is skipped");
            continue;
        }
        item->Guid = entry.Guid;
        _inventory.push_back(std::move(*item));
    }
    // The record holds only names for worn items, so the first owned copy of that name is put on.
    // A worn item whose entry was skipped above ends in the warning.
    for (const std::optional<std::string>* name : {&record->Hat, &record->Hand})
    {
        if (!name->has_value())
            continue;
        const auto owned =
            std::ranges::find_if(_inventory, [&](const Data::Equip& item) { return item.Name == **name; });
        if (owned != _inventory.end())
            Wear(*owned);
        else
            Engine::Log::Warning("EquipManager: the save wears \"" + **name +
                                 "\", which is not owned; nothing is worn");
    }
    // Removing a worn hat above left the default hat hidden; with no hat in the save, nothing else
    // would bring it back.
    ShowDefaultHat();
    UpdateScreen();
}
} // namespace Core::Level
