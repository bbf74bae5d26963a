#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Rect.h"
#include "Engine/UI/Text.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
class Application;
class Clock;
class ComponentRegistry;
class PlayerPrefs;
class Screen;
} // namespace Engine

namespace Common
{
struct DiagnosticServices;

// The frame rate, measured over every half second of real time, and the game's version, for a corner of the screen.
class FPSCounter final : public Engine::Behaviour
{
public:
    // Real seconds per measurement.
    static constexpr double FPS_MEASURE_PERIOD = 0.5;
    // The stored switch: 1 shows the label, 0 or absent hides it (players do not ask for it).
    static constexpr const char* SHOWN_PREF = "FPSCounterShown";

    // What the renderer draws: the text in red at the lower left of a rectangle in screen coordinates (origin at the
    // top left) that is as tall as the screen.
    struct Label
    {
        std::string Text;
        Engine::Rect Area;
        int FontSize = 1;
        Engine::Color Color;
        Engine::Text::Anchor Alignment = Engine::Text::Anchor::LowerLeft;
    };

    // The clock's unscaled time is the real time; the screen gives the label its size.
    FPSCounter(const Engine::Clock& clock, const Engine::Application& application, const Engine::Screen& screen);

    // Idle: it measures nothing (what a data check builds).
    FPSCounter() = default;

    // "FPSCounter" in scene files: { "label": PATH } names the screen text it writes to (optional). Without
    // services the counters built stay idle.
    static void Register(Engine::ComponentRegistry& registry, std::function<const DiagnosticServices*()> services = {});

    // The label on the screen: shown or hidden with the stored switch (F3 in the window, the
    // settings popup). Without stored preferences the switch only lasts while the counter does.
    void SetShown(bool shown);
    bool IsShown() const { return _shown; }
    void Toggle() { SetShown(!_shown); }
    void SetLabel(Engine::Text* label);
    // Reads the stored switch.
    void SetPrefs(Engine::PlayerPrefs* prefs);

    // Frames per second of the last whole period; 0 until one has passed.
    int CurrentFPS() const { return _currentFps; }
    // The rate and the application's version, which the label writes after its own major "0.": "60 v0.1.0" for
    // version "0.1.0". A version without a leading "0." ("12") is written whole after it ("60 v0.12").
    std::string Text() const;
    Label GetLabel() const;

    void Update(const Engine::FrameTime& frame) override;

protected:
    // The first period starts now; the font size follows the screen's height at this moment.
    void Awake() override;

private:
    void ShowLabel();
    // The version without its leading "0.", when it has one.
    static std::string VersionAfterMajor(std::string_view version);

    const Engine::Clock* _clock = nullptr;
    const Engine::Application* _application = nullptr;
    const Engine::Screen* _screen = nullptr;
    int _fpsAccumulator = 0;
    double _fpsNextPeriod = 0.0;
    int _currentFps = 0;
    int _fontSize = 1;
    Engine::PlayerPrefs* _prefs = nullptr;
    Engine::Text* _label = nullptr;
    bool _shown = false;
};
} // namespace Common
