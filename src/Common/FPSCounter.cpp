/*
 * Counts frames over fixed periods of unscaled time and shows the rate with the game version on an
 * optional text label. Register builds the component with or without the game's services; without
 * a clock, Awake and Update return at once. The shown flag comes from the preferences through
 * SetPrefs, and changes to flag or label pass through ShowLabel, which brings the label up to
 * date.
 */
#include "Common/FPSCounter.h"

#include "Common/DiagnosticServices.h"
#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Screen.h"

#include <fmt/format.h>

namespace Common
{
FPSCounter::FPSCounter(const Engine::Clock& clock, const Engine::Application& application, const Engine::Screen& screen)
    : _clock(&clock), _application(&application), _screen(&screen)
{
}

void FPSCounter::Register(Engine::ComponentRegistry& registry, std::function<const DiagnosticServices*()> services)
{
    registry.Register("FPSCounter",
                      [services](Engine::GameObject& object, Engine::ComponentParams& params)
                      {
                          // Asked each time a component is built, not at registration, so the
                          // services may come into being after Register was called.
                          const DiagnosticServices* game = services ? services() : nullptr;
                          FPSCounter& counter =
                              game != nullptr
                                  ? object.AddComponent<FPSCounter>(game->Clock, game->Application, game->Screen)
                                  : object.AddComponent<FPSCounter>();
                          if (game != nullptr)
                              counter.SetPrefs(&game->Prefs);
                          // This fills the field directly instead of calling SetLabel, so the text
                          // and visibility are written by the ShowLabel call in Awake.
                          params.Reference("label", counter._label, false);
                      });
}

void FPSCounter::Awake()
{
    if (_clock == nullptr)
        return;
    // The font is 2.5 % of the screen height, cut to a whole number: 1080 gives 27.
    _fontSize = static_cast<int>(static_cast<float>(_screen->Height()) * 0.025f);
    _fpsNextPeriod = _clock->UnscaledTime() + FPS_MEASURE_PERIOD;
    ShowLabel();
}

void FPSCounter::SetPrefs(Engine::PlayerPrefs* prefs)
{
    _prefs = prefs;
    // Only a stored 1 shows the counter; an absent key or null preferences leave it hidden.
    _shown = _prefs != nullptr && _prefs->GetInt(SHOWN_PREF, 0) == 1;
    ShowLabel();
}

void FPSCounter::SetShown(bool shown)
{
    _shown = shown;
    if (_prefs != nullptr)
    {
        _prefs->SetInt(SHOWN_PREF, shown ? 1 : 0);
        // Saved at once, so the choice does not wait for some later save.
        _prefs->Save();
    }
    ShowLabel();
}

void FPSCounter::SetLabel(Engine::Text* label)
{
    _label = label;
    ShowLabel();
}

void FPSCounter::ShowLabel()
{
    if (_label == nullptr)
        return;
    // Written even while hidden. Update skips the label when it is not shown, so this is what
    // replaces an old figure when the counter is switched on.
    _label->SetText(Text());
    _label->Owner().SetActive(_shown);
}

void FPSCounter::Update(const Engine::FrameTime&)
{
    if (_clock == nullptr)
        return;
    ++_fpsAccumulator;
    // The clock's tolerance makes 30 frames of 1/60 s a whole period, so 60 frames per second read 60.
    if (_clock->HasReachedUnscaled(_fpsNextPeriod))
    {
        // The rate is frames divided by the period: 30 frames in 0.5 s give 60. The fraction is
        // cut off.
        _currentFps = static_cast<int>(_fpsAccumulator / FPS_MEASURE_PERIOD);
        _fpsAccumulator = 0;
        // Advanced from the previous deadline rather than from the current time, so a frame that
        // arrives slightly late does not push all later periods back.
        _fpsNextPeriod += FPS_MEASURE_PERIOD;
        if (_shown && _label != nullptr)
            _label->SetText(Text());
    }
}

std::string FPSCounter::VersionAfterMajor(std::string_view version)
{
    // Text writes "v0." itself, so the same prefix is removed here: "0.3.1" becomes "3.1" and is
    // shown as "v0.3.1". A version shorter than the prefix is handled too, since substr stops at
    // its end.
    constexpr std::string_view MAJOR = "0.";
    if (version.substr(0, MAJOR.size()) == MAJOR)
        version.remove_prefix(MAJOR.size());
    return std::string(version);
}

std::string FPSCounter::Text() const
{
    return fmt::format("{0} v0.{1}", _currentFps,
                       VersionAfterMajor(_application != nullptr ? _application->Version() : std::string()));
}

FPSCounter::Label FPSCounter::GetLabel() const
{
    // Without a screen the height is 0, so the description can still be asked for on an idle
    // counter.
    const float height = _screen != nullptr ? static_cast<float>(_screen->Height()) : 0.0f;
    return Label{Text(), Engine::Rect(40.0f, 0.0f, 0.0f, height), _fontSize, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f),
                 Engine::Text::Anchor::LowerLeft};
}
} // namespace Common
