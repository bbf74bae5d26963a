/*
 * Keeps a registry of popups by concrete type and a stack of the open ones, whose last entry is
 * the top. Initialize must run before Show, since it fills the registry and subscribes to each
 * popup's Closed event. Show pushes an entry and may hide the one beneath; the Closed event leads
 * to OnPopupClosed, which removes the entry and may reveal the one beneath again.
 */
#include "UI/PopupsManager.h"

#include "Engine/Log.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "UI/BasePopup.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace UI
{
void PopupsManager::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<PopupsManager>("PopupsManager", [](PopupsManager&, Engine::ComponentParams&) {});
}

void PopupsManager::Initialize()
{
    _popups.clear();
    _activePopups.clear();
    // Old subscriptions go before new ones are made, so a repeated call does not handle one close
    // twice.
    _closedSubscriptions.clear();
    std::vector<BasePopup*> found;
    Owner().GetComponentsInChildren(found, true);
    for (BasePopup* popup : found)
    {
        // typeid of the dereferenced pointer gives the dynamic type, the same key Show<T> looks
        // up. The owner's lifetime is held weakly, so a destroyed popup can be detected without
        // touching its pointer.
        _popups[std::type_index(typeid(*popup))] = {popup, popup->Owner().Lifetime()};
        _closedSubscriptions.push_back(popup->Closed.SubscribeScoped([this, popup] { OnPopupClosed(*popup); }));
    }
}

BasePopup& PopupsManager::Show(const std::type_info& type)
{
    const auto found = _popups.find(std::type_index(type));
    if (found == _popups.end() || !found->second.IsAlive())
        throw std::runtime_error(fmt::format("Not found popup for {0}", TypeName(type)));
    BasePopup& popup = *found->second.Popup;
    const bool open =
        std::any_of(_activePopups.begin(), _activePopups.end(), [&popup](const Entry& e) { return e.Popup == &popup; });
    if (open)
        return popup;

    // The last sibling is drawn above the others.
    popup.GetTransform().SetAsLastSibling();
    popup.Owner().SetActive(true);
    // The new popup is not pushed yet, so back() is still the previous top. Just that one is
    // hidden, and it stays in the stack.
    if (popup.HidePrevPopup() && !_activePopups.empty() && _activePopups.back().IsAlive())
        _activePopups.back().Popup->Owner().SetActive(false);
    _activePopups.push_back(found->second);
    return popup;
}

bool PopupsManager::IsOpen(const BasePopup& popup) const
{
    return std::ranges::any_of(_activePopups, [&popup](const Entry& e) { return e.Popup == &popup; });
}

std::vector<BasePopup*> PopupsManager::ActivePopups() const
{
    std::vector<BasePopup*> popups;
    popups.reserve(_activePopups.size());
    for (const Entry& e : _activePopups)
        popups.push_back(e.Popup);
    return popups;
}

void PopupsManager::OnPopupClosed(BasePopup& popup)
{
    // The popup that closed leaves the list wherever it is, so one closed out of order cannot
    // drop another that is still on screen.
    const auto it = std::find_if(_activePopups.rbegin(), _activePopups.rend(),
                                 [&popup](const Entry& e) { return e.Popup == &popup; });
    if (it == _activePopups.rend())
    {
        Engine::Log::Error(fmt::format("PopupsManager: {0} closed but it is not open", TypeName(typeid(popup))));
        return;
    }
    // Must be worked out before the erase, which invalidates the iterator.
    const bool wasTop = it == _activePopups.rbegin();
    // Turns the reverse iterator into a forward one to the same entry: with A, B, C open and B
    // closing, it points at B and leaves A, C.
    _activePopups.erase(std::next(it).base());
    // The entry beneath is shown again only if the closed popup was on top and is of the kind that
    // hides its predecessor. Closing A under B leaves B as it is.
    if (!wasTop || !popup.HidePrevPopup() || _activePopups.empty() || !_activePopups.back().IsAlive())
        return;
    // A popup closes from a button or a routine: a failing refresh of the one below must not stop the game.
    try
    {
        _activePopups.back().Popup->Owner().SetActive(true);
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(fmt::format("PopupsManager: showing {0} again failed: {1}",
                                       TypeName(typeid(*_activePopups.back().Popup)), e.what()));
    }
}

std::string PopupsManager::TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here once name holds a copy;
    // freeing null after a failure does nothing.
    std::free(demangled);
    return name;
}
} // namespace UI
