#include "UI/BoostPopup.h"

#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "UI/PopupsManager.h"

#include <algorithm>
#include <typeinfo>

namespace UI
{
void BoostPopup::Inject(Engine::Container& container) { _popupsManager = container.TryResolve<PopupsManager>(); }

void BoostPopup::Open()
{
    if (_popupsManager != nullptr)
        _popupsManager->Show(typeid(*this));
    else
        Owner().SetActive(true);
}

bool BoostPopup::IsOpen() const
{
    if (_popupsManager == nullptr)
        return Owner().ActiveSelf();
    // Open also while another popup covers it.
    const std::vector<BasePopup*> open = _popupsManager->ActivePopups();
    return std::ranges::find(open, static_cast<const BasePopup*>(this)) != open.end();
}
} // namespace UI
