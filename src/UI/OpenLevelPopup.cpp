/*
 * Greets the player with a level's name and icon, then marks the closing with a sound and
 * particles. Open fills the views and asks the popups manager to show the popup; Close runs the
 * base closing first and the effects after it. The audio manager and particles may be absent,
 * while the text, icon and popups manager are used unchecked and must be set before Open.
 */
#include "UI/OpenLevelPopup.h"

#include "Common/AudioManager.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/PopupsManager.h"

namespace UI
{
void OpenLevelPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<OpenLevelPopup>("OpenLevelPopup",
                                      [](OpenLevelPopup& popup, Engine::ComponentParams& params)
                                      {
                                          ReadFields(popup, params);
                                          params.Reference("levelName", popup._levelName);
                                          params.Reference("levelIcon", popup._levelIcon);
                                          params.Reference("openParticles", popup._openParticles, false);
                                          params.Reference("popupsManager", popup._popupsManager);
                                      });
}

void OpenLevelPopup::Inject(Engine::Container& container)
{
    _audioManager = container.TryResolve<Common::AudioManager>();
}

void OpenLevelPopup::UpdateView(const Data::Level& level)
{
    _levelIcon->SetSprite(level.Icon);
    _levelName->SetText(level.Name);
}

void OpenLevelPopup::Open(const Data::Level& level)
{
    UpdateView(level);
    // The manager looks popups up by concrete type, so this throws if its Initialize has not found
    // an OpenLevelPopup.
    _popupsManager->Show<OpenLevelPopup>();
}

void OpenLevelPopup::Close()
{
    BasePopup::Close();
    if (_audioManager != nullptr)
        _audioManager->PlayOpen();
    if (_openParticles != nullptr)
        _openParticles->Play(true);
}
} // namespace UI
