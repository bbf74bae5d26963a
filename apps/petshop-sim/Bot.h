#pragma once

#include "Engine/Event.h"
#include "Engine/LayerMask.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "petshop-sim/BoostPlayer.h"
#include "petshop-sim/EquipmentPlayer.h"
#include "petshop-sim/RewardedPopupPlayer.h"
#include "petshop-sim/ScreenPlayer.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace Engine
{
class Button;
class Camera;
class Container;
class GameHost;
class GameObject;
class Scene;
} // namespace Engine

namespace Core::Level
{
class BoxView;
class IPopupsState;
class InvestorManager;
class LootBoxesGiftManager;
class Machine;
class MachinesManager;
class TipsView;
} // namespace Core::Level

namespace UI
{
class MachineUI;
class TutorialView;
} // namespace UI

namespace Sim
{
// A simple player that plays only through the fingers: each frame without a gesture under way it
// taps the investor or the loot-box gift while one stands on the floor, an unlock box or a tips pile, else buys the
// cheapest affordable machine unlock or upgrade (taps the machine, waits for its panel, taps the panel's upgrade
// button), else waits; on the screens it takes the offers (see RewardedPopupPlayer and BoostPlayer), buys store-wide
// upgrades and renovates (see ScreenPlayer), and opens its loot boxes and wears the best of its items (see
// EquipmentPlayer). A point off the screen or under a screen element is first dragged into view on empty floor; a
// target that a drag cannot bring closer is left alone for a while.
class Bot
{
public:
    static constexpr int FINGER = 0;
    // Long enough that the machine panel does not take a drag for a tap outside it.
    static constexpr int DRAG_FRAMES = 20;
    static constexpr int PANEL_WAIT_FRAMES = 30;
    static constexpr double GIVE_UP_SECONDS = 5.0;
    // A visitor's (the investor's, the gift's) offer is opened at most this often a visit, so one left
    // untaken (its advertisement skipped) is not opened again and again.
    static constexpr int OFFER_TRIES = 1;
    // Pixels kept clear of the screen's edges.
    static constexpr float EDGE = 4.0f;

    // An offer's popup and the figure on the floor that opens it (none for the offline income).
    struct OfferPopup
    {
        RewardedPopupPlayer Player;
        const Engine::GameObject* Figure = nullptr;
        // Times it opened during the figure's visit, and whether it is open now.
        int Openings = 0;
        bool Open = false;
    };

    struct Counters
    {
        std::int64_t Taps = 0;
        std::int64_t Drags = 0;
        std::int64_t ButtonTaps = 0;
    };

    // With mayRenovate the bot moves on to the next level whenever it can pay the renovation. As a new player it
    // taps only what the tutorial's pointer points at while the pointer shows (and plays as ever otherwise, or
    // while what it points at lies under a popup).
    Bot(Engine::GameHost& host, Engine::Container& level, Engine::Scene& scene, bool mayRenovate = false,
        bool newPlayer = false);
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Reports this frame's finger events to the input; call once before each frame.
    void BeforeFrame();

    const Counters& GetCounters() const { return _counters; }
    ScreenPlayer& Screens() { return _screens; }
    EquipmentPlayer& Equipment() { return _equipment; }

private:
    enum class StepKind
    {
        Down,
        Move,
        Up,
        // A frame without a finger, as between a player's touches, so nothing takes two touches for one.
        Lift
    };
    struct Step
    {
        StepKind Kind;
        Engine::Vector2 At;
    };
    enum class Aim
    {
        Ok,
        OffScreen,
        Covered,
        Blocked
    };
    enum class Reached
    {
        Tapped,
        Busy,
        No
    };
    struct PendingDrag
    {
        const void* Target;
        Engine::Vector3 World;
        float GoalY;
        float Before;
    };

    void Think();
    // True when the pointer shows and the new player is busy with what it points at (or waits for it to be tappable).
    bool PlayEquipment();
    bool FollowPointer(const Engine::Camera& camera);
    bool IsTopAt(const Engine::Button& button, Engine::Vector2 point) const;
    bool PlayOfferPopups();
    bool CollectSomething(const Engine::Camera& camera);
    bool TapVisitor(const Engine::Camera& camera);
    bool BuySomething(const Engine::Camera& camera);
    bool UseScreens();
    Core::Level::Machine* CheapestAffordable() const;
    bool PanelShowsFor(const Core::Level::Machine& machine) const;
    // Taps the target, or starts getting it into view; No when it is being left alone.
    Reached Reach(const Engine::Camera& camera, const Engine::GameObject& target, float goalFraction);
    Aim AimAt(const Engine::Camera& camera, const Engine::GameObject& target, Engine::Vector2& screen) const;
    bool OnScreen(Engine::Vector2 point) const;
    bool IsFreeFloor(const Engine::Camera& camera, Engine::Vector2 point) const;
    std::optional<Engine::Vector2> FreeFloorPoint(const Engine::Camera& camera) const;
    bool DragToward(const Engine::Camera& camera, const void* target, Engine::Vector3 world, float goalFraction);
    void CheckDrag(const Engine::Camera& camera);
    bool IsLeftAlone(const void* target) const;
    void LeaveAlone(const void* target);
    void Tap(Engine::Vector2 at);
    // A finger down at a point, moved by the distance over DRAG_FRAMES frames, and lifted.
    void Swipe(Engine::Vector2 from, Engine::Vector2 by);
    Engine::Camera* FindCamera() const;
    double Now() const;
    float Width() const;
    float Height() const;

    Engine::GameHost& _host;
    Engine::Scene& _scene;
    Core::Level::MachinesManager& _machines;
    UI::MachineUI* _panel;
    UI::TutorialView* _pointer = nullptr;
    const Core::Level::IPopupsState* _popups = nullptr;
    Engine::LayerMask _clickable;
    // What lies on the floor to tap, as the level announces it; opened and collected ones drop out.
    std::vector<Core::Level::BoxView*> _boxes;
    std::vector<Core::Level::TipsView*> _tips;
    Engine::Subscription _boxCreated;
    Engine::Subscription _tipsLeft;
    Core::Level::InvestorManager* _investor;
    Core::Level::LootBoxesGiftManager* _gift;
    // The offers taken through a rewarded advertisement (the boosts' popups among them), before the
    // other screens, which would close them untaken.
    std::vector<OfferPopup> _offerPopups;
    BoostPlayer _boostPlayer;
    EquipmentPlayer _equipment;
    std::deque<Step> _gesture;
    const Core::Level::Machine* _awaited = nullptr;
    int _awaitFrames = 0;
    std::optional<PendingDrag> _pendingDrag;
    float _dragSign = 1.0f;
    int _dragFailures = 0;
    std::vector<std::pair<const void*, double>> _leftAlone;
    Counters _counters;
    ScreenPlayer _screens;
};
} // namespace Sim
