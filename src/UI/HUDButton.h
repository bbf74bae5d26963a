#pragma once

#include "Engine/Component.h"
#include "Engine/ComponentParams.h"
#include "Engine/Event.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/PopupsManager.h"

#include <stdexcept>

namespace UI
{
// A button of the main screen that opens its popup. It takes the engine button on its own object
// when it is created; the popups manager is injected (a scene file may name it with "popupsManager").
template <typename TPopup> class HUDButton : public Engine::Component
{
public:
    void SetPopupsManager(PopupsManager* popupsManager) { _popupsManager = popupsManager; }
    Engine::Button* Button() const { return _button; }
    // The whole button shows or hides (the tutorial keeps some back until their time).
    void SetButtonShown(bool shown) { this->Owner().SetActive(shown); }

protected:
    void Awake() override
    {
        _button = this->Owner().template GetComponent<Engine::Button>();
        if (_button != nullptr)
            _openClick = _button->OnClick.SubscribeScoped([this] { Open(); });
    }

    static void ReadFields(HUDButton& button, Engine::ComponentParams& params)
    {
        params.Reference("popupsManager", button._popupsManager, false);
    }

    PopupsManager* _popupsManager = nullptr;

private:
    void Open()
    {
        if (_popupsManager == nullptr)
            throw std::logic_error("HUDButton '" + Owner().Name() + "' has no popups manager");
        _popupsManager->Show<TPopup>();
    }

    Engine::Button* _button = nullptr;
    Engine::Subscription _openClick;
};
} // namespace UI
