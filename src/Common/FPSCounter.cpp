#include "Common/FPSCounter.h"

#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/Screen.h"

#include <fmt/format.h>

namespace Common
{
FPSCounter::FPSCounter(const Engine::Clock& clock, const Engine::Application& application, const Engine::Screen& screen)
    : _clock(&clock), _application(&application), _screen(&screen)
{
}

void FPSCounter::Awake()
{
    _fontSize = static_cast<int>(static_cast<float>(_screen->Height()) * 0.025f);
    _fpsNextPeriod = _clock->UnscaledTime() + FPS_MEASURE_PERIOD;
}

void FPSCounter::Update(const Engine::FrameTime&)
{
    ++_fpsAccumulator;
    // The clock's tolerance makes 30 frames of 1/60 s a whole period, so 60 frames per second read 60.
    if (_clock->HasReachedUnscaled(_fpsNextPeriod))
    {
        _currentFps = static_cast<int>(_fpsAccumulator / FPS_MEASURE_PERIOD);
        _fpsAccumulator = 0;
        _fpsNextPeriod += FPS_MEASURE_PERIOD;
    }
}

std::string FPSCounter::Text() const { return fmt::format("{} v0.{}", _currentFps, _application->Version()); }

FPSCounter::Label FPSCounter::GetLabel() const
{
    return Label{Text(), Engine::Rect(40.0f, 0.0f, 0.0f, static_cast<float>(_screen->Height())), _fontSize,
                 Engine::Color(1.0f, 0.0f, 0.0f, 1.0f), Engine::Text::Anchor::LowerLeft};
}
} // namespace Common
