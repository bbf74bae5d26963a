#pragma once

#include "Engine/IInitializable.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{
class Clock;
class PlayerPrefs;
} // namespace Engine

namespace Common
{
class IHaptics;

// A short haptic tap on a few player actions, at most one per MIN_INTERVAL of game time, and the player's vibration
// switch in the stored preferences (1 on, 0 off, absent on).
class Vibrator final : public Engine::IInitializable
{
public:
    static constexpr std::string_view VIBRATOR_ACTIVE_ID = "VibratorActive";
    // Game seconds that must pass between two taps.
    static constexpr double MIN_INTERVAL = 0.2;

    // The clock is the game clock, which stands still while the game is stopped.
    Vibrator(IHaptics& haptics, Engine::PlayerPrefs& prefs, const Engine::Clock& clock);

    // Takes the switch from the preferences and hands it to the haptics.
    void Initialize() override;

    // Setting the current value does nothing; switching on stores it and confirms with a tap.
    bool VibratorActive() const { return _vibratorActive; }
    void SetVibratorActive(bool active);

    // One medium tap, unless the device has no haptics or the last tap was less than MIN_INTERVAL ago. Support is
    // asked at the first tap only; an error of the haptics is swallowed and the tap counts all the same.
    void Vibrate();

private:
    IHaptics* _haptics;
    Engine::PlayerPrefs* _prefs;
    const Engine::Clock* _clock;
    // Game seconds of the last tap; none yet, so the very first tap is never held back.
    std::optional<double> _lastVibrateTime;
    // -1 not asked yet, then 1 or 0.
    std::int32_t _isSupported = -1;
    bool _vibratorActive = true;
};
} // namespace Common
