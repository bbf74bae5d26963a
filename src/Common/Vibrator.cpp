/*
 * Passes taps on to the haptics, limited by device support and by the game time since the last
 * one. The player's switch is not tested in Vibrate: it is handed to the haptics at the start and
 * again at each change.
 */
#include "Common/Vibrator.h"

#include "Common/IHaptics.h"
#include "Engine/Clock.h"
#include "Engine/PlayerPrefs.h"

#include <string>

namespace Common
{
Vibrator::Vibrator(IHaptics& haptics, Engine::PlayerPrefs& prefs, const Engine::Clock& clock)
    : _haptics(&haptics), _prefs(&prefs), _clock(&clock)
{
}

void Vibrator::Initialize()
{
    _vibratorActive = _prefs->GetInt(std::string(VIBRATOR_ACTIVE_ID), 1) != 0;
    _haptics->SetHapticsActive(_vibratorActive);
}

void Vibrator::SetVibratorActive(bool active)
{
    if (active == _vibratorActive)
        return;
    _vibratorActive = active;
    _prefs->SetInt(std::string(VIBRATOR_ACTIVE_ID), active ? 1 : 0);
    _haptics->SetHapticsActive(active);
    if (active)
        Vibrate();
}

void Vibrator::Vibrate()
{
    if (_isSupported < 0)
        _isSupported = _haptics->IsSupported() ? 1 : 0;
    if (_isSupported == 0)
        return;
    if (_lastVibrateTime && !_clock->HasReached(*_lastVibrateTime + MIN_INTERVAL))
        return;
    // Stamped before the tap is played, so one that throws still counts: after a tap at 10.0,
    // calls before 10.2 return early.
    _lastVibrateTime = _clock->Time();
    try
    {
        _haptics->PlayMediumImpact();
    }
    catch (...)
    {
        // A tap that the device could not play is no reason to stop the game.
    }
}
} // namespace Common
