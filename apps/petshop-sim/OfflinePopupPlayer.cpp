#include "petshop-sim/OfflinePopupPlayer.h"

#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/RewardedAdButton.h"

#include <vector>

namespace Sim
{
namespace
{
bool IsWithin(const Engine::GameObject* object, const Engine::GameObject& root)
{
    for (const Engine::Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr;
         t = t->Parent())
        if (&t->Owner() == &root)
            return true;
    return false;
}

// The centre of a part, when a finger there would reach it: the part is shown and nothing lies over
// it (the loading screen fading out, an advertisement).
std::optional<Engine::Vector2> Reachable(const Engine::Component* part)
{
    if (part == nullptr || !part->Owner().ActiveInHierarchy())
        return std::nullopt;
    const auto* rect = part->Owner().GetComponent<Engine::RectTransform>();
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (rect == nullptr || events == nullptr)
        return std::nullopt;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    std::vector<Engine::RaycastResult> hits;
    events->Raycast(center, hits);
    if (hits.empty() || !IsWithin(hits.front().Object, part->Owner()))
        return std::nullopt;
    return center;
}
} // namespace

OfflinePopupPlayer::OfflinePopupPlayer(Engine::Container& level) : _popup(level.TryResolve<UI::OfflineIncomePopup>()) {}

OfflinePopupPlayer::Decision OfflinePopupPlayer::Next(double unscaledNow)
{
    if (_popup == nullptr || !_popup->Owner().ActiveInHierarchy())
    {
        _openedAt.reset();
        _watchTried = false;
        return {};
    }
    if (!_openedAt)
        _openedAt = unscaledNow;
    const UI::RewardedAdButton* watch = _popup->GetRewardedAdButton();
    if (!_watchTried && watch != nullptr && watch->IsInteractable())
        if (const auto at = Reachable(watch))
        {
            _watchTried = true;
            return {true, at};
        }
    if (!_watchTried && unscaledNow - *_openedAt < AD_WAIT)
        return {true, std::nullopt};
    const auto close = Reachable(_popup->CloseButton());
    return {close.has_value(), close};
}
} // namespace Sim
