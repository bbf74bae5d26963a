#include "petshop-sim/RewardedPopupPlayer.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"
#include "UI/BasePopup.h"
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

RewardedPopupPlayer::RewardedPopupPlayer(const UI::BasePopup* popup, const UI::RewardedAdButton* watch,
                                         const Engine::Button* free)
    : _popup(popup), _watch(watch), _free(free)
{
}

RewardedPopupPlayer::Decision RewardedPopupPlayer::Next(double unscaledNow)
{
    if (_popup == nullptr || !_popup->Owner().ActiveInHierarchy())
    {
        _openedAt.reset();
        _watchTried = false;
        return {};
    }
    if (!_openedAt)
        _openedAt = unscaledNow;
    // Free money needs no advertisement: wait until the button can be reached.
    if (_free != nullptr && _free->Owner().ActiveInHierarchy())
        return {true, _free->IsInteractable() ? Reachable(_free) : std::nullopt};
    if (!_watchTried && _watch != nullptr && _watch->IsInteractable())
        if (const auto at = Reachable(_watch))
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
