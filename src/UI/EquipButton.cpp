/*
 * Adds a new-item mark to a button that opens the equipment popup: ShowNewMark turns it on, and a
 * click turns it off through a subscription made in Awake.
 */
#include "UI/EquipButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void EquipButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<EquipButton>("EquipButton",
                                   [](EquipButton& button, Engine::ComponentParams& params)
                                   {
                                       ReadFields(button, params);
                                       params.Reference("newMark", button._newMark, false);
                                   });
}

void EquipButton::ShowNewMark()
{
    if (_newMark != nullptr)
        _newMark->SetActive(true);
}

void EquipButton::Awake()
{
    // The base's own set-up runs before Button() is read and the second click handler is added.
    HUDButton::Awake();
    if (Button() != nullptr)
        _hideMarkClick = Button()->OnClick.SubscribeScoped(
            [this]
            {
                if (_newMark != nullptr)
                    _newMark->SetActive(false);
            });
}
} // namespace UI
