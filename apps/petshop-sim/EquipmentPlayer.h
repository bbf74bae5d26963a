#pragma once

#include "Data/Equip.h"
#include "Data/EquipType.h"
#include "Engine/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{
class Component;
class Container;
class GameHost;
class GameObject;
} // namespace Engine

namespace Core::Level
{
class EquipManager;
class LootBoxesManager;
} // namespace Core::Level

namespace Data
{
class EquipData;
}

namespace UI
{
class EquipButton;
class EquipCard;
class EquipInfoPopup;
class EquipPopup;
class LootBoxesButton;
class LootBoxesPopup;
class PopupsManager;
} // namespace UI

namespace Sim
{
// How the headless player meets its loot boxes and its cashier's outfit, on the screens as a
// player would: while it has boxes it taps the loot-box button, opens each box with a tap on the
// popup and taps on through its two items (a tap once each item has shown for a moment); then,
// while an owned item of a slot has a higher income factor (its rarity's) than what that slot
// wears, it opens the equipment, picks the slot's tab, drags the list until the item's card is in
// view, taps the card and taps the wear button, and closes the screens when all is worn.
class EquipmentPlayer
{
public:
    // Game seconds between taps while a box is being revealed (each item shows for a second first).
    static constexpr double REVEAL_TAP_SECONDS = 1.1;
    // After a visit that could not do what it came for, the equipment is left alone this long.
    static constexpr double RETRY_SECONDS = 5.0;

    EquipmentPlayer(Engine::GameHost& host, Engine::Container& level);

    // A drag of a list by a finger, in screen pixels.
    struct Swipe
    {
        Engine::Vector2 From;
        Engine::Vector2 By;
    };
    // What to do now: nothing (the floor or another screen is the bot's), wait, tap At or swipe.
    struct Decision
    {
        bool Busy = false;
        std::optional<Engine::Vector2> At;
        std::optional<Swipe> Drag;
    };
    Decision Next();

    // The item worth wearing in a slot instead of what it wears, if any: the first owned item of the
    // highest income factor, when that beats the worn one's.
    std::optional<Data::Equip> BetterFor(Data::EquipType slot) const;

private:
    Decision InLootBoxes();
    Decision InEquipment();
    Decision InInfo();
    Decision Tap(const Engine::Component* part);
    // BetterFor the hat, else the hand; worked out again only when the inventory or the outfit changed.
    std::optional<Data::Equip> NextChange();
    const UI::EquipCard* CardFor(const Data::Equip& item) const;
    double Now() const;

    Engine::GameHost& _host;
    UI::PopupsManager* _popups;
    Core::Level::LootBoxesManager* _boxes;
    Core::Level::EquipManager* _equip;
    const Data::EquipData* _equipData;
    UI::LootBoxesButton* _boxesButton;
    UI::LootBoxesPopup* _boxesPopup;
    UI::EquipButton* _equipButton;
    UI::EquipPopup* _equipPopup;
    UI::EquipInfoPopup* _infoPopup;
    double _lastRevealTap = -1.0e9;
    double _equipAgainAt = 0.0;
    // The list's offset before the last drag, to tell a drag that moved nothing.
    std::optional<float> _offsetBeforeDrag;
    // What NextChange last answered, and for which inventory size and worn names.
    struct Outfit
    {
        std::size_t Owned = 0;
        std::optional<std::string> Hat;
        std::optional<std::string> Hand;
        bool operator==(const Outfit&) const = default;
    };
    std::optional<Outfit> _checked;
    std::optional<Data::Equip> _change;
};
} // namespace Sim
