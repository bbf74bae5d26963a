/*
 * Links each button's click to one shared player: Awake subscribes to the button on the same
 * object, and SetClickSound swaps the player for all of them at once.
 */
#include "UI/ButtonSound.h"

#include "Common/IButtonClickSound.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"

namespace UI
{
namespace
{
Common::IButtonClickSound* g_clickSound = nullptr;
} // namespace

void ButtonSound::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<ButtonSound>("ButtonSound", [](ButtonSound&, Engine::ComponentParams&) {});
}

Common::IButtonClickSound* ButtonSound::SetClickSound(Common::IButtonClickSound* sound)
{
    Common::IButtonClickSound* previous = g_clickSound;
    g_clickSound = sound;
    return previous;
}

Common::IButtonClickSound* ButtonSound::ClickSound() { return g_clickSound; }

void ButtonSound::Awake()
{
    if (auto* button = Owner().GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped(
            []
            {
                // The player is looked up at click time, so one installed after Awake is heard and
                // a removed one is not called.
                if (g_clickSound != nullptr)
                    g_clickSound->PlayButtonClick();
            });
}
} // namespace UI
