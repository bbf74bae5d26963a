/*
 * Connects the loot-box gift offer to the popups manager, leaving the advertisement and closing to
 * the base popup. The manager is optional: Inject accepts its absence.
 */
#include "UI/LootBoxesGiftPopup.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "UI/PopupsManager.h"

namespace UI
{
void LootBoxesGiftPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<LootBoxesGiftPopup>("LootBoxesGiftPopup",
                                          [](LootBoxesGiftPopup& popup, Engine::ComponentParams& params)
                                          { BaseRewardedAdPopup::ReadFields(popup, params); });
}

void LootBoxesGiftPopup::Inject(Engine::Container& container)
{
    _popupsManager = container.TryResolve<PopupsManager>();
}

void LootBoxesGiftPopup::Open() { PopupsManager::Open(_popupsManager, *this); }

bool LootBoxesGiftPopup::IsOpen() const
{
    // Asks the manager when there is one; otherwise the object's own active flag answers.
    return _popupsManager != nullptr ? _popupsManager->IsOpen(*this) : Owner().ActiveSelf();
}
} // namespace UI
