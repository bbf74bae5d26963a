#include "petshop-sim/Bot.h"

#include "Ostrakit/AdsManager.h"

#include "Core/Level/Box.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/ClickableObjectsManager.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/IPopupsState.h"
#include "Core/Level/InvestorManager.h"
#include "Core/Level/InvestorView.h"
#include "Core/Level/LootBoxesGiftManager.h"
#include "Core/Level/LootBoxesGiftView.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/TipsManager.h"
#include "Core/Level/TipsView.h"
#include "Data/Currency.h"
#include "Engine/BoxCollider.h"
#include "Engine/Camera.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/GameObject.h"
#include "Engine/Physics.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"
#include "UI/CashierBoostPopup.h"
#include "UI/IncomeBoostPopup.h"
#include "UI/InvestorPopup.h"
#include "UI/LootBoxesGiftPopup.h"
#include "UI/MachineUI.h"
#include "UI/MachinesBoostPopup.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/Tutorial/TutorialView.h"

#include <algorithm>
#include <cmath>

namespace Sim
{
namespace
{
template <typename TView> const Engine::GameObject* FigureOf(const TView* view)
{
    return view != nullptr ? &view->Owner() : nullptr;
}

std::vector<Bot::OfferPopup> OfferPopups(Engine::Container& level)
{
    std::vector<Bot::OfferPopup> players;
    if (const auto* offline = level.TryResolve<UI::OfflineIncomePopup>())
        players.push_back({RewardedPopupPlayer(offline, offline->GetRewardedAdButton()), nullptr});
    if (const auto* investor = level.TryResolve<UI::InvestorPopup>())
        players.push_back({RewardedPopupPlayer(investor, investor->GetRewardedAdButton(), investor->FreeButton()),
                           FigureOf(level.TryResolve<Core::Level::InvestorView>())});
    if (const auto* gift = level.TryResolve<UI::LootBoxesGiftPopup>())
        players.push_back({RewardedPopupPlayer(gift, gift->GetRewardedAdButton()),
                           FigureOf(level.TryResolve<Core::Level::LootBoxesGiftView>())});
    for (const UI::BoostPopup* boost : std::initializer_list<const UI::BoostPopup*>{
             level.TryResolve<UI::IncomeBoostPopup>(), level.TryResolve<UI::CashierBoostPopup>(),
             level.TryResolve<UI::MachinesBoostPopup>()})
        if (boost != nullptr)
            players.push_back({RewardedPopupPlayer(boost, boost->GetRewardedAdButton()), nullptr});
    return players;
}

bool IsSelfOrChild(const Engine::GameObject& hit, const Engine::GameObject& target)
{
    return &hit == &target || hit.GetTransform().IsChildOf(target.GetTransform());
}
} // namespace

Bot::Bot(Engine::GameHost& host, Engine::Container& level, Engine::Scene& scene, bool mayRenovate, bool newPlayer)
    : _host(host), _scene(scene), _machines(level.Resolve<Core::Level::MachinesManager>()),
      _panel(dynamic_cast<UI::MachineUI*>(level.TryResolve<Core::Level::IMachinePanel>())),
      _pointer(newPlayer ? level.TryResolve<UI::TutorialView>() : nullptr),
      _popups(level.TryResolve<Core::Level::IPopupsState>()),
      _clickable(Engine::LayerMask::GetMask({Core::Level::ClickableObjectsManager::CLICKABLE_LAYER})),
      _investor(level.TryResolve<Core::Level::InvestorManager>()),
      _gift(level.TryResolve<Core::Level::LootBoxesGiftManager>()), _offerPopups(OfferPopups(level)),
      _boostPlayer(level), _equipment(host, level), _screens(host, level, mayRenovate)
{
    _scene.GetComponentsInScene(_boxes, false);
    _scene.GetComponentsInScene(_tips, false);
    _boxCreated = Core::Level::Box::Created().SubscribeScoped(
        [this](Core::Level::BoxView& box)
        {
            if (&box.Owner().GetScene() == &_scene && std::ranges::find(_boxes, &box) == _boxes.end())
                _boxes.push_back(&box);
        });
    if (auto* tips = level.TryResolve<Core::Level::TipsManager>())
        _tipsLeft = tips->TipsLeft.SubscribeScoped(
            [this](Engine::Transform& pile)
            {
                auto* view = pile.Owner().GetComponent<Core::Level::TipsView>();
                if (view != nullptr && std::ranges::find(_tips, view) == _tips.end())
                    _tips.push_back(view);
            });
}

void Bot::BeforeFrame()
{
    if (_gesture.empty())
        Think();
    if (_gesture.empty())
        return;
    const Step step = _gesture.front();
    _gesture.pop_front();
    Engine::Input& input = _host.GetInput();
    switch (step.Kind)
    {
    case StepKind::Down:
        input.FingerDown(FINGER, step.At);
        break;
    case StepKind::Move:
        input.FingerMove(FINGER, step.At);
        break;
    case StepKind::Up:
        input.FingerUp(FINGER, step.At);
        break;
    case StepKind::Lift:
        break;
    }
}

void Bot::Think()
{
    // A full-screen advertisement covers the game: a player waits for it to close.
    if (const Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance();
        ads != nullptr && ads->IsFullScreenPending())
        return;
    if (PlayOfferPopups())
        return;
    // A boost on offer in the heads-up display.
    if (const auto boost = _boostPlayer.Next(); boost.At)
    {
        Tap(*boost.At);
        ++_counters.ButtonTaps;
        return;
    }
    Engine::Camera* camera = FindCamera();
    if (camera == nullptr)
        return;
    CheckDrag(*camera);
    if (_awaited != nullptr)
    {
        // The panel opens on the frame the machine is touched; give it a moment.
        if (!PanelShowsFor(*_awaited) && --_awaitFrames > 0)
            return;
        _awaited = nullptr;
    }
    if (FollowPointer(*camera))
        return;
    // Boxes to open and better items to wear come before the floor and the other screens, after
    // what the tutorial's hand shows a new player.
    if (PlayEquipment())
        return;
    if (UseScreens())
        return;
    if (CollectSomething(*camera))
        return;
    BuySomething(*camera);
}

bool Bot::PlayEquipment()
{
    const EquipmentPlayer::Decision equipment = _equipment.Next();
    if (!equipment.Busy)
        return false;
    if (equipment.At)
    {
        Tap(*equipment.At);
        ++_counters.ButtonTaps;
    }
    else if (equipment.Drag)
        Swipe(equipment.Drag->From, equipment.Drag->By);
    return true;
}

bool Bot::FollowPointer(const Engine::Camera& camera)
{
    if (_pointer == nullptr || !_pointer->IsPointerShown())
        return false;
    if (Engine::Transform* target = _pointer->FollowTarget())
    {
        // A popup covers the floor (the greeting): the screens come first.
        if (_popups != nullptr && _popups->AnyActive())
            return false;
        // Whatever tap lands on it: a machine, a box, a tips pile, the investor.
        const Engine::GameObject& object = target->Owner();
        Reach(camera, object, 0.4f);
        return true;
    }
    Engine::Button* button = _pointer->PointedButton();
    if (button == nullptr)
        return false;
    const auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr || !button->Owner().ActiveInHierarchy())
        return true;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    if (!OnScreen(center))
        return true;
    // Under a popup (the next shop's greeting) the button cannot be reached: the screens come first.
    if (!IsTopAt(*button, center))
        return false;
    // Not affordable yet: a new player waits for the money.
    if (!button->IsInteractable())
        return true;
    Tap(center);
    ++_counters.ButtonTaps;
    return true;
}

bool Bot::IsTopAt(const Engine::Button& button, Engine::Vector2 point) const
{
    std::vector<Engine::RaycastResult> hits;
    _host.GetEventSystem().Raycast(point, hits);
    if (hits.empty() || hits.front().Object == nullptr)
        return false;
    const Engine::Transform& top = hits.front().Object->GetTransform();
    return &top == &button.GetTransform() || top.IsChildOf(button.GetTransform());
}

bool Bot::PlayOfferPopups()
{
    const double now = _host.GetRuntime().GetClock().UnscaledTime();
    for (OfferPopup& popup : _offerPopups)
    {
        const auto decision = popup.Player.Next(now);
        if (decision.Busy && !popup.Open)
            ++popup.Openings;
        popup.Open = decision.Busy;
        if (decision.Busy)
        {
            if (decision.At)
            {
                Tap(*decision.At);
                ++_counters.ButtonTaps;
            }
            return true;
        }
    }
    return false;
}

bool Bot::UseScreens()
{
    std::optional<Data::BigDecimal> machineStep;
    if (const Core::Level::Machine* machine = CheapestAffordable())
    {
        const auto& upgrades = machine->Upgrades();
        machineStep = upgrades.Level() == 0 ? upgrades.UIData().UnlockPrice : upgrades.UpgradePrice();
    }
    const auto tap = _screens.NextTap(machineStep);
    if (!tap)
        return false;
    Tap(*tap);
    ++_counters.ButtonTaps;
    return true;
}

bool Bot::CollectSomething(const Engine::Camera& camera)
{
    std::erase_if(_boxes, [](const Core::Level::BoxView* box) { return !box->Body().ActiveInHierarchy(); });
    std::erase_if(_tips, [](const Core::Level::TipsView* pile) { return !pile->Owner().ActiveInHierarchy(); });
    if (TapVisitor(camera))
        return true;
    for (const Core::Level::BoxView* box : _boxes)
        if (Reach(camera, box->Owner(), 0.5f) != Reached::No)
            return true;
    for (const Core::Level::TipsView* pile : _tips)
        if (Reach(camera, pile->Owner(), 0.5f) != Reached::No)
            return true;
    return false;
}

// The investor and the gift stay a minute only.
bool Bot::TapVisitor(const Engine::Camera& camera)
{
    const Engine::GameObject* visitor = nullptr;
    if (_investor != nullptr && _investor->IsPresent() && _investor->View() != nullptr)
        visitor = &_investor->View()->Owner();
    else if (_gift != nullptr && _gift->IsPresent() && _gift->View() != nullptr)
        visitor = &_gift->View()->Owner();
    for (OfferPopup& popup : _offerPopups)
        if (popup.Figure != nullptr && !popup.Figure->ActiveInHierarchy())
            popup.Openings = 0;
    if (visitor == nullptr || std::ranges::any_of(_offerPopups, [visitor](const OfferPopup& popup)
                                                  { return popup.Figure == visitor && popup.Openings >= OFFER_TRIES; }))
        return false;
    return Reach(camera, *visitor, 0.5f) != Reached::No;
}

bool Bot::BuySomething(const Engine::Camera& camera)
{
    Core::Level::Machine* machine = CheapestAffordable();
    if (machine == nullptr || _panel == nullptr)
        return false;
    if (PanelShowsFor(*machine))
    {
        Engine::Button* button = _panel->UpgradeButton();
        if (button == nullptr || !button->IsInteractable())
            return false;
        const auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
        if (rect == nullptr)
            return false;
        const Engine::Vector2 center = rect->ScreenRect().Center();
        // Whatever lay over the panel's button would take the tap (the panel lies over the heads-up buttons, not
        // over what the screen draws after them): move the machine, and the panel with it, up the screen.
        if (OnScreen(center) && !IsTopAt(*button, center))
            return DragToward(camera, &machine->View().Owner(), machine->ViewTransform().Position(), 0.6f);
        if (OnScreen(center))
        {
            Tap(center);
            ++_counters.ButtonTaps;
            return true;
        }
        // The panel stands above its machine: bring the machine down the screen.
        return DragToward(camera, &machine->View().Owner(), machine->ViewTransform().Position(), 0.25f);
    }
    const Reached reached = Reach(camera, machine->View().Owner(), 0.4f);
    if (reached == Reached::Tapped)
    {
        _awaited = machine;
        _awaitFrames = PANEL_WAIT_FRAMES;
    }
    return reached != Reached::No;
}

Core::Level::Machine* Bot::CheapestAffordable() const
{
    Core::Level::Machine* cheapest = nullptr;
    Data::BigDecimal best;
    for (const auto& machine : _machines.Machines())
    {
        const Core::Level::MachineUpgradeController& upgrades = machine->Upgrades();
        if (!upgrades.CanUpgrade() || IsLeftAlone(&machine->View().Owner()))
            continue;
        const Data::BigDecimal price = upgrades.Level() == 0 ? upgrades.UIData().UnlockPrice : upgrades.UpgradePrice();
        if (cheapest == nullptr || price < best)
        {
            cheapest = machine.get();
            best = price;
        }
    }
    return cheapest;
}

bool Bot::PanelShowsFor(const Core::Level::Machine& machine) const
{
    return _panel != nullptr && _panel->IsShown() && _panel->ShownMachineName() &&
           *_panel->ShownMachineName() == machine.Upgrades().UIData().MachineName;
}

Bot::Reached Bot::Reach(const Engine::Camera& camera, const Engine::GameObject& target, float goalFraction)
{
    if (IsLeftAlone(&target))
        return Reached::No;
    Engine::Vector2 screen;
    switch (AimAt(camera, target, screen))
    {
    case Aim::Ok:
        Tap(screen);
        return Reached::Tapped;
    case Aim::Covered:
        // Under the machine panel: a tap on the floor outside it closes it.
        if (_panel != nullptr && _panel->IsShown())
            if (const auto floor = FreeFloorPoint(camera))
            {
                Tap(*floor);
                return Reached::Busy;
            }
        break;
    case Aim::OffScreen:
    case Aim::Blocked:
        break;
    }
    const auto* collider = target.GetComponent<Engine::BoxCollider>();
    const Engine::Vector3 world = collider != nullptr ? collider->WorldCenter() : target.GetTransform().Position();
    return DragToward(camera, &target, world, goalFraction) ? Reached::Busy : Reached::No;
}

Bot::Aim Bot::AimAt(const Engine::Camera& camera, const Engine::GameObject& target, Engine::Vector2& screen) const
{
    const auto* collider = target.GetComponent<Engine::BoxCollider>();
    std::vector<Engine::Vector3> points;
    if (collider == nullptr)
        points.push_back(target.GetTransform().Position());
    else
    {
        const Engine::Vector3 center = collider->WorldCenter();
        const Engine::Vector3 half = collider->WorldHalfExtents();
        points = {center,
                  center + Engine::Vector3{0.0f, half.y * 0.8f, 0.0f},
                  center + Engine::Vector3{half.x * 0.5f, 0.0f, 0.0f},
                  center - Engine::Vector3{half.x * 0.5f, 0.0f, 0.0f},
                  center + Engine::Vector3{0.0f, 0.0f, half.z * 0.5f},
                  center - Engine::Vector3{0.0f, 0.0f, half.z * 0.5f}};
    }
    Aim worst = Aim::OffScreen;
    for (const Engine::Vector3& world : points)
    {
        const Engine::Vector3 s = camera.WorldToScreenPoint(world);
        const Engine::Vector2 point{s.x, s.y};
        if (!OnScreen(point))
            continue;
        if (_host.GetEventSystem().IsOverAnyElement(point))
        {
            worst = Aim::Covered;
            continue;
        }
        if (collider != nullptr)
        {
            const auto hit = _host.GetPhysics().Raycast(camera.ScreenPointToRay({point.x, point.y, 0.0f}),
                                                        Core::Level::ClickableObjectsManager::MAX_DISTANCE, _clickable);
            if (!hit || hit->Collider == nullptr || !IsSelfOrChild(hit->Collider->Owner(), target))
            {
                if (worst != Aim::Covered)
                    worst = Aim::Blocked;
                continue;
            }
        }
        screen = point;
        return Aim::Ok;
    }
    return worst;
}

bool Bot::OnScreen(Engine::Vector2 point) const
{
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= EDGE && point.x < Width() - EDGE &&
           point.y >= EDGE && point.y < Height() - EDGE;
}

bool Bot::IsFreeFloor(const Engine::Camera& camera, Engine::Vector2 point) const
{
    if (!OnScreen(point) || _host.GetEventSystem().IsOverAnyElement(point))
        return false;
    return !_host.GetPhysics().Raycast(camera.ScreenPointToRay({point.x, point.y, 0.0f}),
                                       Core::Level::ClickableObjectsManager::MAX_DISTANCE, _clickable);
}

std::optional<Engine::Vector2> Bot::FreeFloorPoint(const Engine::Camera& camera) const
{
    // From the middle outwards, so the same screen gives the same point.
    static constexpr float FRACTIONS[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f};
    for (const float fy : FRACTIONS)
        for (const float fx : FRACTIONS)
        {
            const Engine::Vector2 point{Width() * fx, Height() * fy};
            if (IsFreeFloor(camera, point))
                return point;
        }
    return std::nullopt;
}

bool Bot::DragToward(const Engine::Camera& camera, const void* target, Engine::Vector3 world, float goalFraction)
{
    if (IsLeftAlone(target))
        return false;
    const Engine::Vector3 s = camera.WorldToScreenPoint(world);
    const float goalY = Height() * goalFraction;
    float dy = std::isfinite(s.y) ? goalY - s.y : 0.0f;
    if (std::fabs(dy) < 1.0f)
    {
        // Already at its height: only the screens cover it, and dragging cannot help.
        LeaveAlone(target);
        return false;
    }
    // One drag moves at most 40% of the screen and at least 15%, so it is never a nudge.
    const float limit = Height() * 0.4f;
    dy = std::clamp(std::fabs(dy), Height() * 0.15f, limit) * (dy < 0.0f ? -1.0f : 1.0f) * _dragSign;
    std::optional<Engine::Vector2> start;
    for (const float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
        for (const float offset : {0.0f, -0.1f, 0.1f, -0.2f, 0.2f})
        {
            const Engine::Vector2 candidate{Width() * fx, Height() * (0.5f + offset) - dy * 0.5f};
            if (!start && IsFreeFloor(camera, candidate) && OnScreen({candidate.x, candidate.y + dy}))
                start = candidate;
        }
    if (!start)
    {
        LeaveAlone(target);
        return false;
    }
    Swipe(*start, {0.0f, dy});
    _pendingDrag = PendingDrag{target, world, goalY, std::fabs(goalY - s.y)};
    return true;
}

void Bot::Swipe(Engine::Vector2 from, Engine::Vector2 by)
{
    _gesture.push_back({StepKind::Down, from});
    for (int i = 1; i <= DRAG_FRAMES; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(DRAG_FRAMES);
        _gesture.push_back({StepKind::Move, {from.x + by.x * t, from.y + by.y * t}});
    }
    _gesture.push_back({StepKind::Up, {from.x + by.x, from.y + by.y}});
    _gesture.push_back({StepKind::Lift, {}});
    ++_counters.Drags;
}

void Bot::CheckDrag(const Engine::Camera& camera)
{
    if (!_pendingDrag)
        return;
    const PendingDrag drag = *_pendingDrag;
    _pendingDrag.reset();
    const float now = std::fabs(drag.GoalY - camera.WorldToScreenPoint(drag.World).y);
    if (std::isfinite(now) && now < drag.Before - 1.0f)
    {
        _dragFailures = 0;
        return;
    }
    // The view did not follow: try the other way once, then leave the target alone.
    _dragSign = -_dragSign;
    if (++_dragFailures >= 2)
    {
        _dragFailures = 0;
        LeaveAlone(drag.Target);
    }
}

bool Bot::IsLeftAlone(const void* target) const
{
    const double now = Now();
    return std::ranges::any_of(_leftAlone,
                               [&](const auto& entry) { return entry.first == target && entry.second > now; });
}

void Bot::LeaveAlone(const void* target)
{
    std::erase_if(_leftAlone, [now = Now()](const auto& entry) { return entry.second <= now; });
    _leftAlone.emplace_back(target, Now() + GIVE_UP_SECONDS);
}

void Bot::Tap(Engine::Vector2 at)
{
    _gesture.push_back({StepKind::Down, at});
    _gesture.push_back({StepKind::Up, at});
    _gesture.push_back({StepKind::Lift, {}});
    ++_counters.Taps;
}

Engine::Camera* Bot::FindCamera() const
{
    if (Engine::Camera* main = Engine::Camera::Main())
        return main;
    return _scene.FindComponent<Engine::Camera>(false);
}

double Bot::Now() const { return _host.GetRuntime().GetClock().Time(); }
float Bot::Width() const { return static_cast<float>(_host.GetScreen().Width()); }
float Bot::Height() const { return static_cast<float>(_host.GetScreen().Height()); }
} // namespace Sim
