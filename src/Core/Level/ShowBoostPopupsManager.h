#pragma once

#include "Engine/ITickable.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class Clock;
class Container;
} // namespace Engine

namespace Core::Level
{
class BoostManager;
class IPopupsState;
class IRewardedOfferPopup;

// Now and then opens one of the three boost popups on its own: from APPEARANCE_THRESHOLD game seconds on, at most one
// every APPEARANCE_THRESHOLD seconds, each drawn once in a round of three, never over another popup and never for a
// boost that runs. On the first shop it waits until the first machine has reached FIRST_LEVEL_MACHINE_LEVEL.
class ShowBoostPopupsManager final : public Engine::ITickable
{
public:
    static constexpr double APPEARANCE_THRESHOLD = 300.0;
    // Another popup is open: look again this much later.
    static constexpr double OTHER_POPUP_WAIT = 10.0;
    // The drawn boost runs already: the next draw comes this much later still.
    static constexpr double ACTIVE_BOOST_WAIT = 5.0;
    static constexpr std::int32_t FIRST_LEVEL_MACHINE_LEVEL = 10;

    struct Collaborators
    {
        const Engine::Clock* GameClock = nullptr;
        const IPopupsState* Popups = nullptr;
        // The boosts in the round's order: income, machine, cashier. One without a popup is left out.
        std::vector<BoostManager*> Boosts;
        // Every rewarded offer's popup (the boosts', the investor's, the gift's): one of them open puts the next
        // popup off by a whole APPEARANCE_THRESHOLD.
        std::vector<const IRewardedOfferPopup*> Offers;
        std::function<bool()> IsRewardedReady;
        std::function<std::int32_t()> CurrentLevelIndex;
        // The upgrade level of the level's first machine.
        std::function<std::int32_t()> FirstMachineLevel;
        // A uniform index in [0, count).
        std::function<int(int count)> RandomIndex;
    };

    void Inject(Engine::Container& container);
    void Setup(Collaborators collaborators);
    void Tick() override;

    double NeedToShowPopupTime() const { return _needToShowPopupTime; }

private:
    void ShowPopup(double now);

    Collaborators _c;
    double _needToShowPopupTime = APPEARANCE_THRESHOLD;
    std::vector<BoostManager*> _unShowedPopups;
};
} // namespace Core::Level
