#pragma once

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "UI/HUDButton.h"

#include <string>

namespace UI
{
// A heads-up button with a mark that says something behind it can be bought now.
template <typename TPopup> class NotifyHUDButton : public HUDButton<TPopup>
{
public:
    void SetNotify(Engine::GameObject* notify) { _notify = notify; }
    // The mark is visible exactly when something can be bought.
    void UpdateView(bool canUpgrade)
    {
        if (_notify != nullptr)
            _notify->SetActive(canUpgrade);
    }

protected:
    // Scene files: "popupsManager", "notify" (the mark object).
    template <typename TButton> static void RegisterAs(Engine::ComponentRegistry& registry, std::string type)
    {
        registry.Register<TButton>(std::move(type),
                                   [](TButton& button, Engine::ComponentParams& params)
                                   {
                                       HUDButton<TPopup>::ReadFields(button, params);
                                       params.Reference("notify", button._notify, false);
                                   });
    }

private:
    Engine::GameObject* _notify = nullptr;
};
} // namespace UI
