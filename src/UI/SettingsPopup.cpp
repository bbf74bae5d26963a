/*
 * Shows the state of four switches and passes clicks on to the services that hold the settings.
 * Awake subscribes the buttons; a toggle flips the value its service reports and then calls
 * UpdateView, which reads the services again, so the popup keeps no copy of a setting. The audio
 * manager, the vibrator and the scenes may be missing: the toggles then change nothing and the
 * marks fall back to fixed defaults. SaveLogs writes its outcome to a text that the next
 * UpdateView clears.
 */
#include "UI/SettingsPopup.h"

#include "Common/AudioManager.h"
#include "Common/FPSCounter.h"
#include "Common/LogHandler.h"
#include "Common/Vibrator.h"
#include "Engine/Application.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/RateUsPopup.h"

#include <exception>

namespace UI
{
namespace
{
// Gives the two marks opposite states. A null mark is skipped, so a switch may have just one.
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
                                         params.Reference("frameRateButton", popup._frameRateButton, false);
                                         params.Reference("rateUs", popup._rateUs, false);
                                         params.Reference("saveLogs", popup._saveLogs, false);
                                         params.Reference("musicOn", popup._musicOn, false);
                                         params.Reference("musicOff", popup._musicOff, false);
                                         params.Reference("soundsOn", popup._soundsOn, false);
                                         params.Reference("soundsOff", popup._soundsOff, false);
                                         params.Reference("vibrationOn", popup._vibrationOn, false);
                                         params.Reference("vibrationOff", popup._vibrationOff, false);
                                         params.Reference("frameRateOn", popup._frameRateOn, false);
                                         params.Reference("frameRateOff", popup._frameRateOff, false);
                                         params.Reference("version", popup._version, false);
                                         params.Reference("logsSaved", popup._logsSaved, false);
                                     });
}

void SettingsPopup::Inject(Engine::Container& container)
{
    // The application is required here; the three others may come back null and are checked where
    // they are used.
    _application = &container.Resolve<Engine::Application>();
    _audioManager = container.TryResolve<Common::AudioManager>();
    _vibrator = container.TryResolve<Common::Vibrator>();
    _scenes = container.TryResolve<Engine::SceneManager>();
}

// The start scene's, looked up when needed: it outlives every level, and a test level may have none.
Common::FPSCounter* SettingsPopup::FrameCounter() const
{
    // Null without scenes or when no counter is found, so callers check the result.
    return _scenes != nullptr ? _scenes->FindObjectOfType<Common::FPSCounter>(true) : nullptr;
}

Common::LogHandler* SettingsPopup::Logs() const
{
    return _scenes != nullptr ? _scenes->FindObjectOfType<Common::LogHandler>(true) : nullptr;
}

void SettingsPopup::Awake()
{
    BasePopup::Awake();
    // The actions capture this, so their subscriptions are kept in _clicks, which ends with the
    // popup. A button the scene does not have is skipped.
    const auto wire = [this](Engine::Button* button, auto action)
    {
        if (button != nullptr)
            _clicks.push_back(button->OnClick.SubscribeScoped(action));
    };
    wire(_musicButton, [this] { ToggleMusic(); });
    wire(_soundsButton, [this] { ToggleSounds(); });
    wire(_vibrationButton, [this] { ToggleVibration(); });
    wire(_frameRateButton, [this] { ToggleFrameRate(); });
    wire(_saveLogs, [this] { SaveLogs(); });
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
    // A missing audio manager or vibrator shows its switches as on; a missing frame counter shows
    // its switch as off.
    ShowSwitch(_musicOn, _musicOff, _audioManager == nullptr || _audioManager->MusicActive());
    ShowSwitch(_soundsOn, _soundsOff, _audioManager == nullptr || _audioManager->SoundsActive());
    ShowSwitch(_vibrationOn, _vibrationOff, _vibrator == nullptr || _vibrator->VibratorActive());
    const Common::FPSCounter* counter = FrameCounter();
    ShowSwitch(_frameRateOn, _frameRateOff, counter != nullptr && counter->IsShown());
    if (_version != nullptr)
        _version->SetText("v" + (_application != nullptr ? _application->Version() : std::string()));
    // The toggles end in UpdateView, so flipping a switch also wipes the saved path from the
    // screen.
    if (_logsSaved != nullptr)
        _logsSaved->SetText("");
}

void SettingsPopup::ToggleMusic()
{
    // Starts from the manager's value, not from the mark on screen, which may be out of date if
    // something else changed the setting.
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

void SettingsPopup::ToggleFrameRate()
{
    if (Common::FPSCounter* counter = FrameCounter())
        counter->Toggle();
    UpdateView();
}

void SettingsPopup::SaveLogs()
{
    // The three outcomes (saved, failed, no handler) all end up in this string, so the text is set
    // in one place.
    std::string answer;
    if (const Common::LogHandler* logs = Logs())
        try
        {
            answer = SavedText(logs->SaveLogs().string());
        }
        catch (const std::exception& error)
        {
            // A standard exception stops here and does not leave the click handler; the player
            // sees the same reason that goes to the log.
            Engine::Log::Error(std::string("SettingsPopup: the logs could not be saved: ") + error.what());
            answer = "The logs could not be saved:\n" + std::string(error.what());
        }
    else
        answer = "There is no log to save.";
    // Only the answer depends on this text: without it the logs are still saved and a failure is
    // still logged.
    if (_logsSaved != nullptr)
        _logsSaved->SetText(answer);
}

std::string SettingsPopup::SavedText(const std::string& path)
{
    // Builds the text greedily: path parts are added to line until the next one would not fit,
    // then line is moved to text and a new one begins.
    std::string text = "Logs saved to";
    std::string line;
    std::size_t start = 0;
    // From the second part on, start stands on a slash, so the search begins one character later;
    // otherwise it would find that same slash and never advance. "/data/logs/a.txt" splits into
    // "/data", "/logs" and "/a.txt".
    while (start < path.size())
    {
        // One folder (or the file) with the separator that ends it.
        const std::size_t slash = path.find('/', start + 1);
        // With no further slash, the rest of the path is the last part.
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string part = path.substr(start, end - start);
        // With 40 characters in line, a part of 4 still fits (44) and a part of 5 starts a new
        // line. The check for an empty line keeps an overlong first part from putting a blank line
        // before itself.
        if (!line.empty() && line.size() + part.size() > LOGS_LINE_LENGTH)
        {
            text += "\n" + line;
            line.clear();
        }
        line += part;
        start = end;
    }
    // The last line is still pending when the loop ends. An empty path adds nothing, and the
    // heading stands alone.
    if (!line.empty())
        text += "\n" + line;
    return text;
}

void SettingsPopup::ToggleVibration()
{
    if (_vibrator != nullptr)
        _vibrator->SetVibratorActive(!_vibrator->VibratorActive());
    UpdateView();
}
} // namespace UI
