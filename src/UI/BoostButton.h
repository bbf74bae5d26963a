#pragma once

#include "Core/Level/IBoostButton.h"
#include "Engine/Component.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class ComponentParams;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace UI
{
class RewardedAdButton;

// What the three boost buttons share: the inner rewarded-ad button, the duration text, the offer
// timer's ring (its fill and the ring's frame, the fill's parent) and, for two of them, a title.
// The whole button is hidden until its boost manager shows it.
class BoostButton : public Engine::Component, public Core::Level::IBoostButton
{
public:
    // Raised when the inner button's advertisement was watched.
    Engine::Event<> Rewarded;

    void SetViews(RewardedAdButton* button, Engine::Text* duration, Engine::GameObject* title,
                  Engine::Image* offerTimerFill);
    RewardedAdButton* InnerButton() const { return _button; }
    // The inner button as the engine's button a tap lands on.
    Engine::Button* TappedButton() const;

    Core::Level::BoostKind Kind() const override { return _kind; }
    void UpdateView(bool isActive, std::int64_t duration, float offerRatio) override;
    bool Shown() const override;
    void Show() override;
    void Hide() override;
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    void Initialize() override;

protected:
    // A running boost takes the inner button off (the cashier and machines boosts); the income
    // boost leaves it on, so a further advertisement adds time.
    BoostButton(Core::Level::BoostKind kind, bool offWhileActive) : _kind(kind), _offWhileActive(offWhileActive) {}

    // Scene files: "button" (the rewarded-ad button), "duration" (a text), "offerTimerFill" (a
    // filled picture) and, with a title, "title".
    static void ReadFields(BoostButton& button, Engine::ComponentParams& params, bool withTitle);

private:
    Core::Level::BoostKind _kind;
    bool _offWhileActive;
    RewardedAdButton* _button = nullptr;
    Engine::Text* _duration = nullptr;
    Engine::GameObject* _title = nullptr;
    Engine::Image* _offerTimerFill = nullptr;
    Engine::Subscription _forward;
};
} // namespace UI
