#include "UI/ButtonSound.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/IButtonClickSound.h"

namespace UI
{
namespace
{
IButtonClickSound* g_clickSound = nullptr;
} // namespace

void ButtonSound::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<ButtonSound>("ButtonSound", [](ButtonSound&, Engine::ComponentParams&) {});
}

IButtonClickSound* ButtonSound::SetClickSound(IButtonClickSound* sound)
{
    IButtonClickSound* previous = g_clickSound;
    g_clickSound = sound;
    return previous;
}

IButtonClickSound* ButtonSound::ClickSound() { return g_clickSound; }

void ButtonSound::Awake()
{
    if (auto* button = Owner().GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped(
            []
            {
                if (g_clickSound != nullptr)
                    g_clickSound->PlayButtonClick();
            });
}
} // namespace UI
