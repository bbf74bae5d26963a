/*
 * Switches between the hats list and the hands list. Both buttons lead to Select, which activates
 * one list, deactivates the other and moves the underline by scaling its height between 0 and 1.
 */
#include "UI/EquipTabs.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Button.h"

namespace UI
{
void EquipTabs::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<EquipTabs>("EquipTabs",
                                 [](EquipTabs& tabs, Engine::ComponentParams& params)
                                 {
                                     params.Reference("hats", tabs._hats);
                                     params.Reference("hands", tabs._hands);
                                     params.Reference("hatsRoot", tabs._hatsRoot);
                                     params.Reference("handsRoot", tabs._handsRoot);
                                     params.Reference("hatsSelected", tabs._hatsSelected);
                                     params.Reference("handsSelected", tabs._handsSelected);
                                 });
}

void EquipTabs::Awake()
{
    _hatsClick = _hats->OnClick.SubscribeScoped([this] { SelectHats(); });
    _handsClick = _hands->OnClick.SubscribeScoped([this] { SelectHands(); });
    // Opens on the hats, so exactly one list is active from the start.
    SelectHats();
}

void EquipTabs::SelectHats() { Select(true); }
void EquipTabs::SelectHands() { Select(false); }

void EquipTabs::Select(bool hats)
{
    // A repeated click on the open tab does nothing, so its underline does not restart. _selected
    // lets the very first call through: _isHats starts false, and a first SelectHands would
    // otherwise look like a repeat.
    if (_selected && _isHats == hats)
        return;
    _selected = true;
    _isHats = hats;
    Engine::Transform& shown = hats ? *_hatsSelected : *_handsSelected;
    Engine::Transform& other = hats ? *_handsSelected : *_hatsSelected;
    other.SetLocalScale({1.0f, 0.0f, 1.0f});
    _hatsRoot->SetActive(hats);
    _handsRoot->SetActive(!hats);
    if (_tweens == nullptr)
    {
        shown.SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    _tweens->Kill(&shown);
    // A growth still running on the closed tab's underline would bring it back after its height
    // was set to 0.
    _tweens->Kill(&other);
    _tweens->Scale(shown, {1.0f, 1.0f, 1.0f}, UNDERLINE_DURATION);
}
} // namespace UI
