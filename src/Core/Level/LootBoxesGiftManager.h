#pragma once

#include "Core/Level/TimedAppearance.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

#include <cstdint>
#include <functional>

namespace Engine
{
class Container;
}

namespace Core::Level
{
class ILootBoxesGiftPopup;
class LootBoxesGiftView;
class LootBoxesManager;

// From the second shop on, a gift stands on the floor for a minute 100 s after the investor has
// left; a tap on it offers one loot box for a rewarded advertisement. Its leaving schedules the
// investor's next visit, so the two take turns. Nothing of it is saved: after a restart it waits
// for the investor again.
class LootBoxesGiftManager final : public Engine::IInitializable, public Engine::ITickable
{
public:
    // From the investor's leaving to the gift's visit, and its length.
    static constexpr float APPEARANCE_THRESHOLD = 100.0f;
    static constexpr float APPEARANCE_DURATION = 60.0f;

    struct Collaborators
    {
        TimedAppearance::Collaborators Appearance;
        // Null in a level without screens: the gift then never comes.
        ILootBoxesGiftPopup* Popup = nullptr;
        LootBoxesManager* LootBoxes = nullptr;
        std::function<std::int32_t()> CurrentLevelIndex;
        // The investor's Hided; null while the level has no investor.
        Engine::Event<>* InvestorHided = nullptr;
    };

    // Takes the figure, the popup and the popup registry, the loot boxes, the level index, the
    // investor, the routines and the game clock.
    void Inject(Engine::Container& container);
    void Setup(Collaborators collaborators);
    void Initialize() override;
    void Tick() override;

    // Raised when the gift comes onto the floor.
    Engine::Event<> Appeared;
    // Raised when the gift leaves: taken, and again when its minute is over.
    Engine::Event<> Hided;
    // Raised when the player has taken the gift's box.
    Engine::Event<> Taken;

    bool IsPresent() const { return _appearance.IsPresent(); }
    LootBoxesGiftView* View() const;
    double NextAppearanceTime() const { return _appearance.NextAppearanceTime(); }

private:
    void UpdateAppearanceTime();
    void ShowPopup();
    void OnRewarded();

    TimedAppearance _appearance;
    ILootBoxesGiftPopup* _popup = nullptr;
    LootBoxesManager* _lootBoxes = nullptr;
    std::function<std::int32_t()> _currentLevelIndex;
    Engine::Event<>* _investorHided = nullptr;
    Engine::Subscription _clicked;
    Engine::Subscription _rewarded;
    Engine::Subscription _investorLeft;
};
} // namespace Core::Level
