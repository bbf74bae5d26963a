#include "UI/ClickSoundBinding.h"

#include "Common/IButtonClickSound.h"
#include "Engine/Container.h"
#include "UI/ButtonSound.h"

namespace UI
{
ClickSoundBinding::~ClickSoundBinding()
{
    // A later level may have installed its own sound already.
    if (_sound != nullptr && ButtonSound::ClickSound() == _sound)
        ButtonSound::SetClickSound(nullptr);
}

void ClickSoundBinding::Inject(Engine::Container& container)
{
    _sound = container.TryResolve<Common::IButtonClickSound>();
}

void ClickSoundBinding::Initialize()
{
    if (_sound != nullptr)
        ButtonSound::SetClickSound(_sound);
}
} // namespace UI
