#pragma once

#include "Engine/Component.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class ComponentParams;
} // namespace Engine

namespace UI
{
// The base of every popup: a screen object that PopupsManager opens and closes as a stack.
// Showing a popup activates its object, so its shown hook is OnEnable and its creation hook Awake.
// What a popup may override, in this order: HidePrevPopup, Awake, Close, OnEnable, UpdateView.
class BasePopup : public Engine::Component
{
public:
    // Raised after the popup has hidden itself on closing.
    Engine::Event<> Closed;

    Engine::Button* CloseButton() const { return _close; }
    // For popups built by code; a scene file sets it with "close".
    void SetCloseButton(Engine::Button* button);

    // Whether opening this popup hides the one below it until it closes.
    virtual bool HidePrevPopup() const { return true; }
    // Hides the popup, then raises Closed.
    virtual void Close();
    // Fills the popup from the game's state; nothing by default.
    virtual void UpdateView() {}

    // The fields every popup reads from a scene file: "close" (a button, optional).
    static void ReadFields(BasePopup& popup, Engine::ComponentParams& params);

protected:
    BasePopup() = default;

    // Wires the close button. Overrides call the base first.
    void Awake() override;
    // Every time the popup becomes visible: refreshes the view.
    void OnEnable() override;

private:
    void WireCloseButton();

    Engine::Button* _close = nullptr;
    Engine::Subscription _closeClick;
};
} // namespace UI
