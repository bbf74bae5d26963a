#pragma once

#include "Engine/Color.h"

#include <optional>
#include <string_view>

namespace Engine
{
// How a particle effect looks when drawn: a style with its colour, number of particles, speed
// and particle size. Each style has its own defaults, which scene files override key by key.
struct ParticleLook
{
    enum class Style
    {
        Burst,   // small dots flying out and shrinking: the generic look
        Coins,   // gold coins thrown up, spinning and falling back
        Poof,    // soft puffs swelling outwards and vanishing
        Sleep,   // "Z"s rising and swaying, one after another (for looping effects)
        Aura,    // a ring of dots turning on the floor under the effect
        Sparkle, // little stars twinkling around the effect
        Spin,    // dots circling the effect, rising and falling: busy work
    };

    static constexpr int MAX_COUNT = 64;

    Style LookStyle = Style::Burst;
    Color Tint = Color::White();
    int Count = 12;
    // Units per second outwards, or (Aura, Spin) turns per second.
    float Speed = 2.0f;
    // A particle's size in units.
    float Size = 0.12f;

    static ParticleLook Defaults(Style style);
    static std::optional<Style> ParseStyle(std::string_view name);
    static std::string_view StyleName(Style style);
};
} // namespace Engine
