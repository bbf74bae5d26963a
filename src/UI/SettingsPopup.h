#pragma once

#include "UI/BasePopup.h"

#include <string>
#include <vector>

namespace Common
{
class AudioManager;
class Vibrator;
} // namespace Common

namespace Engine
{
class Application;
class ComponentRegistry;
class Container;
class GameObject;
class Text;
} // namespace Engine

namespace UI
{
// The music, sounds and vibration switches (each kept by its own service), the game's version and a way to the
// store page.
class SettingsPopup : public BasePopup
{
public:
    // Scene files: "close", "musicButton", "soundsButton", "vibrationButton", "rateUs" (buttons); "musicOn",
    // "musicOff", "soundsOn", "soundsOff", "vibrationOn", "vibrationOff" (objects); "version" (a text); each
    // optional, so a screen shows only the switches it has (no vibration on a device without haptics).
    static void Register(Engine::ComponentRegistry& registry);

    // The application; the audio manager and the vibrator when the level has them.
    void Inject(Engine::Container& container);

    // Each switch's on-mark or off-mark, and "v" followed by the version.
    void UpdateView() override;
    void ToggleMusic();
    void ToggleSounds();
    void ToggleVibration();

    Engine::Button* MusicButton() const { return _musicButton; }
    Engine::Button* SoundsButton() const { return _soundsButton; }
    Engine::Button* VibrationButton() const { return _vibrationButton; }
    Engine::Button* RateUsButton() const { return _rateUs; }

protected:
    void Awake() override;

private:
    Engine::Button* _musicButton = nullptr;
    Engine::Button* _soundsButton = nullptr;
    Engine::Button* _vibrationButton = nullptr;
    Engine::Button* _rateUs = nullptr;
    Engine::GameObject* _musicOn = nullptr;
    Engine::GameObject* _musicOff = nullptr;
    Engine::GameObject* _soundsOn = nullptr;
    Engine::GameObject* _soundsOff = nullptr;
    Engine::GameObject* _vibrationOn = nullptr;
    Engine::GameObject* _vibrationOff = nullptr;
    Engine::Text* _version = nullptr;
    Common::AudioManager* _audioManager = nullptr;
    Common::Vibrator* _vibrator = nullptr;
    Engine::Application* _application = nullptr;
    std::vector<Engine::Subscription> _clicks;
};
} // namespace UI
