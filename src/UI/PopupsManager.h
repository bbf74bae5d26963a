#pragma once

#include "Core/Level/IPopupsState.h"
#include "Engine/Component.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
class BasePopup;

// The registry of every popup of a level screen, which opens and closes them as a stack. It sits on
// the parent of the popups; each popup is found under its concrete type. Problems that must not
// stop the game (a close with nothing open) go to the engine log.
class PopupsManager : public Engine::Component, public Engine::IInitializable, public Core::Level::IPopupsState
{
public:
    // Scene files: no parameters.
    static void Register(Engine::ComponentRegistry& registry);

    // Finds every popup below this object, hidden ones too. A later popup of a type replaces an
    // earlier one in the registry. Called once, when the level's screens are set up.
    void Initialize() override;

    // Opens the popup of type T on top and returns it; a popup already open is returned as it is.
    // Throws std::runtime_error "Not found popup for UI::T" when no live popup has that type.
    template <typename T> T& Show() { return static_cast<T&>(Show(typeid(T))); }
    // Opens a popup through its registry, or, where it has none (a screen tested alone), just shows it.
    template <typename T> static void Open(PopupsManager* manager, T& popup)
    {
        if (manager != nullptr)
            manager->Show<T>();
        else
            popup.Owner().SetActive(true);
    }
    BasePopup& Show(const std::type_info& type);

    // At least one popup is open.
    bool AnyActive() const override { return !_activePopups.empty(); }
    // The open popups, bottom first.
    std::vector<BasePopup*> ActivePopups() const;
    // The popup is in the stack, shown or covered by another.
    bool IsOpen(const BasePopup& popup) const;

    // A readable class name, such as "UI::SettingsPopup".
    static std::string TypeName(const std::type_info& type);

private:
    struct Entry
    {
        BasePopup* Popup = nullptr;
        std::weak_ptr<const void> Alive;

        bool IsAlive() const { return Popup != nullptr && !Alive.expired(); }
    };

    void OnPopupClosed(BasePopup& popup);

    std::unordered_map<std::type_index, Entry> _popups;
    std::vector<Entry> _activePopups;
    std::vector<Engine::Subscription> _closedSubscriptions;
};
} // namespace UI
