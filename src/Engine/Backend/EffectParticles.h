#pragma once

#include "Engine/Color.h"
#include "Engine/ParticleLook.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class ParticleEffect;
} // namespace Engine

namespace Engine::Backend
{
// One particle of an effect at one moment, relative to the effect's origin: y is up and lengths
// are in units at the effect's scale (the world draws them so; a screen takes 100 canvas units
// for one).
struct Particle
{
    enum class Glyph
    {
        Dot,  // a ball, or a round spot on a screen
        Disc, // a flat round spot lying on the floor
        Coin, // a coin standing on its edge, turned about the vertical by Spin
        Star, // a little star turned by Spin
        Zed,  // the letter Z of a sleeper, tilted by Spin
    };

    Glyph Shape = Glyph::Dot;
    Vector3 Position;
    float Size = 0.0f;
    float Spin = 0.0f; // degrees
    Color Tint;        // alpha fades it out where the drawing can blend (screens)
};

// Where the particles of an effect are: a pure function of its look, its clock and a seed, so the
// same frame always draws the same picture. Nothing shows unless the effect is playing.
class EffectParticles
{
public:
    // A screen shows one unit of an effect as this many canvas units.
    static constexpr float CANVAS_UNITS_PER_UNIT = 100.0f;

    // The seed of an effect: its object's name and how often it was played, so two effects side by
    // side differ and every burst is a new one, yet each replays identically.
    static std::uint32_t Seed(const ParticleEffect& effect);

    // Replaces out with the effect's particles now.
    static void Compute(const ParticleEffect& effect, std::vector<Particle>& out);
    static void Compute(const ParticleLook& look, float time, float duration, bool loop, std::uint32_t seed,
                        std::vector<Particle>& out);
};
} // namespace Engine::Backend
