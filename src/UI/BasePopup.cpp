/*
 * Hides a popup and tells its listeners, whether code or the close button asks.
 */
#include "UI/BasePopup.h"

#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"

namespace UI
{
void BasePopup::SetCloseButton(Engine::Button* button)
{
    _close = button;
    WireCloseButton();
}

void BasePopup::Awake() { WireCloseButton(); }

void BasePopup::Close()
{
    // Hidden first, so listeners of Closed find the popup's own object switched off.
    Owner().SetActive(false);
    Closed.Raise();
}

void BasePopup::OnEnable() { UpdateView(); }

void BasePopup::ReadFields(BasePopup& popup, Engine::ComponentParams& params)
{
    params.Reference("close", popup._close, false);
}

void BasePopup::WireCloseButton()
{
    // Close is virtual, so a click runs the derived popup's override.
    _closeClick = _close != nullptr ? _close->OnClick.SubscribeScoped([this] { Close(); }) : Engine::Subscription{};
}
} // namespace UI
