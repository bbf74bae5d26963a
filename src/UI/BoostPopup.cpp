/*
 * Opens a boost popup through the popups manager, or by activating its own object when there is
 * none; IsOpen asks whichever of the two Open used.
 */
#include "UI/BoostPopup.h"

#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "UI/PopupsManager.h"

#include <typeinfo>

namespace UI
{
void BoostPopup::Inject(Engine::Container& container) { _popupsManager = container.TryResolve<PopupsManager>(); }

void BoostPopup::Open()
{
    // On a polymorphic object typeid gives the most derived class, so a CashierBoostPopup is
    // looked up as itself.
    if (_popupsManager != nullptr)
        _popupsManager->Show(typeid(*this));
    else
        Owner().SetActive(true);
}

bool BoostPopup::IsOpen() const
{
    return _popupsManager != nullptr ? _popupsManager->IsOpen(*this) : Owner().ActiveSelf();
}
} // namespace UI
