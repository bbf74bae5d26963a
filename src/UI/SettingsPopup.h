#pragma once

#include "UI/BasePopup.h"

#include <string>
#include <vector>

namespace Common
{
class AudioManager;
class FPSCounter;
class LogHandler;
class Vibrator;
} // namespace Common

namespace Engine
{
class Application;
class ComponentRegistry;
class Container;
class GameObject;
class SceneManager;
class Text;
} // namespace Engine

namespace UI
{
// The music, sounds, vibration and frame-rate switches (each kept by its own service), the game's version, a way to
// the store page and a button that saves the game's log for a bug report, saying where.
class SettingsPopup : public BasePopup
{
public:
    // Scene files: "close", "musicButton", "soundsButton", "vibrationButton", "frameRateButton", "rateUs",
    // "saveLogs" (buttons); "musicOn", "musicOff", "soundsOn", "soundsOff", "vibrationOn", "vibrationOff",
    // "frameRateOn", "frameRateOff" (objects); "version", "logsSaved" (texts); each optional, so a screen shows only
    // the switches it has (no vibration on a device without haptics).
    static void Register(Engine::ComponentRegistry& registry);

    // The application; the audio manager and the vibrator when the level has them; the scenes, where the start
    // scene's frame counter and log handler live.
    void Inject(Engine::Container& container);

    // Each switch's on-mark or off-mark, and "v" followed by the version; the last saving's answer is cleared.
    void UpdateView() override;
    void ToggleMusic();
    void ToggleSounds();
    void ToggleVibration();
    void ToggleFrameRate();
    // Writes the log to the data folder and says where, or why it could not.
    void SaveLogs();

    // "Logs saved to" and the file's path, broken after folder separators so that no line is longer than
    // LOGS_LINE_LENGTH characters (a folder name longer than that keeps its own line).
    static std::string SavedText(const std::string& path);
    static constexpr std::size_t LOGS_LINE_LENGTH = 44;

    Engine::Button* MusicButton() const { return _musicButton; }
    Engine::Button* SoundsButton() const { return _soundsButton; }
    Engine::Button* VibrationButton() const { return _vibrationButton; }
    Engine::Button* RateUsButton() const { return _rateUs; }
    Engine::Button* FrameRateButton() const { return _frameRateButton; }
    Engine::Button* SaveLogsButton() const { return _saveLogs; }
    Engine::Text* LogsSavedText() const { return _logsSaved; }

protected:
    void Awake() override;

private:
    Common::FPSCounter* FrameCounter() const;
    Common::LogHandler* Logs() const;

    Engine::Button* _musicButton = nullptr;
    Engine::Button* _soundsButton = nullptr;
    Engine::Button* _vibrationButton = nullptr;
    Engine::Button* _frameRateButton = nullptr;
    Engine::Button* _rateUs = nullptr;
    Engine::Button* _saveLogs = nullptr;
    Engine::GameObject* _musicOn = nullptr;
    Engine::GameObject* _musicOff = nullptr;
    Engine::GameObject* _soundsOn = nullptr;
    Engine::GameObject* _soundsOff = nullptr;
    Engine::GameObject* _vibrationOn = nullptr;
    Engine::GameObject* _vibrationOff = nullptr;
    Engine::GameObject* _frameRateOn = nullptr;
    Engine::GameObject* _frameRateOff = nullptr;
    Engine::Text* _version = nullptr;
    Engine::Text* _logsSaved = nullptr;
    Common::AudioManager* _audioManager = nullptr;
    Common::Vibrator* _vibrator = nullptr;
    Engine::Application* _application = nullptr;
    const Engine::SceneManager* _scenes = nullptr;
    std::vector<Engine::Subscription> _clicks;
};
} // namespace UI
