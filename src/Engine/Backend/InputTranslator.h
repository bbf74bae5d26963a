#pragma once

#include "Engine/Backend/InputEvent.h"
#include "Engine/Backend/ScreenRect.h"
#include "Engine/Vector2.h"

#include <optional>

union SDL_Event;

namespace Engine::Backend
{
// Turns SDL's input events into InputEvents. SDL gives the pointer in window points from the
// top-left; the engine wants drawable pixels from the bottom-left of the play area (PlayArea),
// which differ on high-DPI screens and in windows wider than a phone.
class InputTranslator
{
public:
    // The play area in drawable pixels from the bottom-left; none: the whole drawable.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                  std::optional<ScreenRect> playArea = std::nullopt);

    // The centre of the window point's pixel area, in play-area pixels from its bottom-left.
    Vector2 WindowToScreen(int x, int y) const;
    // A finger's normalised window position (0..1 from the top-left) in play-area pixels.
    Vector2 NormalizedToScreen(float x, float y) const;

    // Nothing for events that are not input or keys the game does not use.
    std::optional<InputEvent> Translate(const SDL_Event& event) const;

private:
    Vector2 ScaleDelta(float dx, float dy) const;

    int _windowWidth = 1;
    int _windowHeight = 1;
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    float _playLeft = 0.0f;
    float _playBottom = 0.0f;
};
} // namespace Engine::Backend
