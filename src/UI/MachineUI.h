#pragma once

#include "Core/Level/IMachinePanel.h"
#include "Core/Level/MachineUIData.h"
#include "Core/Level/MachineUIPosition.h"
#include "Data/BigDecimal.h"
#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Event.h"
#include "Engine/TweenSequence.h"
#include "Engine/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Button;
class Camera;
class CanvasGroup;
class Clock;
class ComponentRegistry;
class Container;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;
class TweenManager;
} // namespace Engine

namespace UI
{
using Core::Level::MachineUIData;
using Core::Level::MachineUIPosition;

// The one panel of a level that shows a machine's figures and its upgrade (or unlock) button. It
// floats over the machine tapped last, tracks it on screen every frame and closes on a tap outside
// it. Its pivot is the middle of its bottom edge; it is placed in its canvas's units, under any
// unscaled parent rectangle of that canvas (the safe area, so it lies over the heads-up buttons).
class MachineUI : public Engine::Behaviour, public Core::Level::IMachinePanel
{
public:
    static constexpr Engine::Vector2 FOLLOW_OFFSET{0.0f, 175.0f};
    // How far a side panel keeps from its edge of the canvas.
    static constexpr float SIDE_MARGIN = 200.0f;
    static constexpr Engine::Vector2 LEFT_ARROW{-100.0f, 0.0f};
    static constexpr Engine::Vector2 RIGHT_ARROW{100.0f, 0.0f};
    // A touch counts as a tap when it ends within this many real seconds; the panel ignores
    // touches for as long after it opened, so the tap that opened it cannot close it.
    static constexpr double TAP_TIME = 0.25;
    static constexpr float BANNER_FADE_IN = 0.25f;
    static constexpr float BANNER_PUNCH = 0.05f;
    static constexpr float BANNER_PUNCH_TIME = 0.25f;
    static constexpr float BANNER_FADE_OUT = 0.1f;
    static constexpr float PROFIT_BANNER_HOLD = 1.0f;
    static constexpr float MACHINE_BANNER_DELAY = 0.25f;
    static constexpr float MACHINE_BANNER_HOLD = 0.75f;

    // The editor-set parts of the panel.
    struct Views
    {
        Engine::RectTransform* Arrow = nullptr;
        Engine::Button* Upgrade = nullptr;
        Engine::Text* Level = nullptr;
        Engine::Text* MachineName = nullptr;
        Engine::Text* UpgradePrice = nullptr;
        Engine::Text* Income = nullptr;
        Engine::Text* ProduceTime = nullptr;
        Engine::GameObject* UnlockBody = nullptr;
        Engine::GameObject* UpgradeBody = nullptr;
        std::vector<Engine::Image*> Stars; // at least five
        std::vector<Engine::Graphic*> BonusGraphics;
        Engine::Image* StarsProgress = nullptr;
        Engine::GameObject* IsMax = nullptr;
        Engine::Color GreenColor = Engine::Color::White();
        Engine::Color RedColor = Engine::Color::White();
        Engine::CanvasGroup* ProfitBonus = nullptr;
        Engine::CanvasGroup* MachineBonus = nullptr;
        // Optional: the button's word ("Unlock" or "Upgrade") and the pet's name on the unlock card.
        Engine::Text* UpgradeWord = nullptr;
        Engine::Text* UnlockName = nullptr;
    };

    // The button's word for a locked machine and for one that is open.
    static constexpr const char* UNLOCK_WORD = "Unlock";
    static constexpr const char* UPGRADE_WORD = "Upgrade";

    // Raised by a click on the upgrade button.
    Engine::Event<>& UpgradeClick() override { return _upgradeClick; }
    // Raised every time the panel hides, also on the way to another machine.
    Engine::Event<>& Hided() override { return _hided; }

    // Scene files: "arrow", "upgrade", "level", "machineName", "upgradePrice", "income",
    // "produceTime", "unlockBody", "upgradeBody", "stars" (a list), "bonusGraphics" (a list),
    // "starsProgress", "isMax", "greenColor", "redColor", "profitBonus" and "machineBonus"; optional
    // "upgradeWord" and "unlockName". At the maximum level the button is hidden and the max mark
    // stands in its place.
    static void Register(Engine::ComponentRegistry& registry);

    // Set before the panel is created (woken).
    void SetViews(Views views) { _views = std::move(views); }
    const Views& GetViews() const { return _views; }
    // The main camera; found in the panel's scene when it is created unless set.
    void SetCamera(Engine::Camera* camera) { _camera = camera; }
    // Real time for the tap rules, and the tweens of the bonus banners (without them the
    // banners are skipped).
    void SetClock(const Engine::Clock* clock) { _clock = clock; }
    void SetTweenManager(Engine::TweenManager* tweens) { _tweens = tweens; }
    void Inject(Engine::Container& container);

    // Opens the panel for a machine or, when it is open for that machine already, closes it.
    // True when the panel is now open for this machine.
    bool Show(Engine::Transform& target, MachineUIPosition position, const MachineUIData& data,
              const Data::BigDecimal& money) override;
    void Hide() override;
    void UpdateView(const MachineUIData& data, const Data::BigDecimal& money, bool withAnim) override;
    // Price colour and the button against the balance, with the stored figures.
    void UpdateMoney(const Data::SoftBalance& money) override;
    Engine::Button* UpgradeButton() const override { return _views.Upgrade; }

    bool IsShown() const override;
    const MachineUIData& ShownData() const { return _data; }
    const std::optional<std::string>& ShownMachineName() const { return _shownMachineName; }
    Engine::Color BlueColor() const { return _blueColor; }
    Engine::Color GrayColor() const { return _grayColor; }

    void Update(const Engine::FrameTime& frame) override;

protected:
    void Awake() override;

private:
    void Place();
    // The parent's bottom-left corner in canvas units from the canvas's own: zero under the canvas itself.
    Engine::Vector2 ParentOrigin() const;
    bool IsTapOutside(double now);
    double Now() const;
    void UpdateStars();
    Engine::Color SchemeColor() const;
    void PlayBanners();
    Engine::TweenSequence PlayBanner(Engine::CanvasGroup& banner, float delay, float hold);

    Views _views;
    Engine::Color _blueColor = Engine::Color::White();
    Engine::Color _grayColor = Engine::Color::White();
    Engine::RectTransform* _rect = nullptr;
    Engine::RectTransform* _canvas = nullptr;
    Engine::RectTransform* _parent = nullptr;
    Engine::Camera* _camera = nullptr;
    const Engine::Clock* _clock = nullptr;
    Engine::TweenManager* _tweens = nullptr;
    Engine::Event<> _upgradeClick;
    Engine::Event<> _hided;
    MachineUIData _data;
    std::optional<std::string> _shownMachineName;
    Engine::Transform* _target = nullptr;
    MachineUIPosition _position = MachineUIPosition::Center;
    double _clickTime = -1.0e9;
    double _showTime = 0.0;
    double _lastFrameTime = 0.0;
    Engine::TweenSequence _profitAnimation;
    Engine::TweenSequence _machineAnimation;
    Engine::Subscription _upgradeClicked;
};
} // namespace UI
