#include "UI/SettingsPopup.h"

#include "Common/AudioManager.h"
#include "Common/Vibrator.h"
#include "Engine/Application.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/RateUsPopup.h"

namespace UI
{
namespace
{
void ShowSwitch(Engine::GameObject* on, Engine::GameObject* off, bool active)
{
    if (on != nullptr)
        on->SetActive(active);
    if (off != nullptr)
        off->SetActive(!active);
}
} // namespace

void SettingsPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<SettingsPopup>("SettingsPopup",
                                     [](SettingsPopup& popup, Engine::ComponentParams& params)
                                     {
                                         ReadFields(popup, params);
                                         params.Reference("musicButton", popup._musicButton, false);
                                         params.Reference("soundsButton", popup._soundsButton, false);
                                         params.Reference("vibrationButton", popup._vibrationButton, false);
                                         params.Reference("rateUs", popup._rateUs, false);
                                         params.Reference("musicOn", popup._musicOn, false);
                                         params.Reference("musicOff", popup._musicOff, false);
                                         params.Reference("soundsOn", popup._soundsOn, false);
                                         params.Reference("soundsOff", popup._soundsOff, false);
                                         params.Reference("vibrationOn", popup._vibrationOn, false);
                                         params.Reference("vibrationOff", popup._vibrationOff, false);
                                         params.Reference("version", popup._version, false);
                                     });
}

void SettingsPopup::Inject(Engine::Container& container)
{
    _application = &container.Resolve<Engine::Application>();
    _audioManager = container.TryResolve<Common::AudioManager>();
    _vibrator = container.TryResolve<Common::Vibrator>();
}

void SettingsPopup::Awake()
{
    BasePopup::Awake();
    const auto wire = [this](Engine::Button* button, auto action)
    {
        if (button != nullptr)
            _clicks.push_back(button->OnClick.SubscribeScoped(action));
    };
    wire(_musicButton, [this] { ToggleMusic(); });
    wire(_soundsButton, [this] { ToggleSounds(); });
    wire(_vibrationButton, [this] { ToggleVibration(); });
    // The store page only: the rating prompt's own answer is left as it is.
    wire(_rateUs,
         [this]
         {
             if (_application != nullptr)
                 _application->OpenURL(RateUsPopup::StorePage(*_application));
         });
}

void SettingsPopup::UpdateView()
{
    ShowSwitch(_musicOn, _musicOff, _audioManager == nullptr || _audioManager->MusicActive());
    ShowSwitch(_soundsOn, _soundsOff, _audioManager == nullptr || _audioManager->SoundsActive());
    ShowSwitch(_vibrationOn, _vibrationOff, _vibrator == nullptr || _vibrator->VibratorActive());
    if (_version != nullptr)
        _version->SetText("v" + (_application != nullptr ? _application->Version() : std::string()));
}

void SettingsPopup::ToggleMusic()
{
    if (_audioManager != nullptr)
        _audioManager->SetMusicActive(!_audioManager->MusicActive());
    UpdateView();
}

void SettingsPopup::ToggleSounds()
{
    if (_audioManager != nullptr)
        _audioManager->SetSoundsActive(!_audioManager->SoundsActive());
    UpdateView();
}

void SettingsPopup::ToggleVibration()
{
    if (_vibrator != nullptr)
        _vibrator->SetVibratorActive(!_vibrator->VibratorActive());
    UpdateView();
}
} // namespace UI
