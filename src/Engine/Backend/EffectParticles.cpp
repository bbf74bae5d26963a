/*
 * Works out an effect's particles afresh from its look, clock and seed, keeping nothing between
 * calls, so moments may be asked for in any order. The overload taking an effect reads these
 * values and hands them to the other one, which gives every particle a progress through its life
 * and lets the style fill in place, size, spin and tint. Randomness is a hash of seed, particle
 * and channel, so drawing one more channel doesn't shift the other values. Particles too small or
 * transparent to see are left out, so the result may be shorter than the look's count.
 */
#include "Engine/Backend/EffectParticles.h"

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Backend
{
namespace
{
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

// A number in [0, 1) from a seed, a particle and a channel: a small integer hash, not a generator,
// so every particle's values stand on their own.
float Random01(std::uint32_t seed, int particle, int channel)
{
    // The multipliers spread small indices over all the bits before they are mixed; unsigned
    // overflow wraps, so the result is the same everywhere.
    std::uint32_t x = seed ^ (static_cast<std::uint32_t>(particle) * 0x9E3779B1u) ^
                      (static_cast<std::uint32_t>(channel) * 0x85EBCA77u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is just below 1.
    // Converting all 32 bits could round up to 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// Floor, unlike truncation, keeps negative input in range too: -0.25 gives 0.75.
float Fraction(float x) { return x - std::floor(x); }

// 1 until the last share of a life, then down to 0 at its end.
float FadeOut(float progress, float share) { return progress > 1.0f - share ? (1.0f - progress) / share : 1.0f; }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)}; }
} // namespace

std::uint32_t EffectParticles::Seed(const ParticleEffect& effect)
{
    // The play count is multiplied before the mix, so successive plays differ in more than the
    // lowest bits.
    return static_cast<std::uint32_t>(Animator::StringToHash(effect.Owner().Name())) ^
           (static_cast<std::uint32_t>(effect.PlayCount()) * 0x27D4EB2Fu);
}

void EffectParticles::Compute(const ParticleEffect& effect, std::vector<Particle>& out)
{
    // Emptied before the playing test, so a stopped effect leaves no particles from the last call.
    out.clear();
    if (!effect.IsPlaying())
        return;
    Compute(effect.Look(), effect.Time(), effect.Duration(), effect.Loop(), Seed(effect), out);
}

void EffectParticles::Compute(const ParticleLook& look, float time, float duration, bool loop, std::uint32_t seed,
                              std::vector<Particle>& out)
{
    using Style = ParticleLook::Style;
    out.clear();
    // The lower limit keeps the divisions by life below from meeting a zero duration.
    const float life = std::max(duration, 0.05f);
    const float progress = std::clamp(time / life, 0.0f, 1.0f);
    // Turning styles run on the clock itself; an effect that ends fades them on its way out.
    const float envelope = loop ? 1.0f : FadeOut(progress, 0.2f);
    // A look with a count of 0 still gets one particle, which also keeps the divisions by count
    // valid.
    const int count = std::clamp(look.Count, 1, ParticleLook::MAX_COUNT);
    for (int i = 0; i < count; ++i)
    {
        // A looping effect gives each particle its own staggered life, each life drawn anew.
        float p = progress;
        std::uint32_t s = seed;
        if (loop)
        {
            // With 4 particles, a life of 2 s and time 1 s, the cycles are 0.5, 0.75, 1.0 and
            // 1.25, so the third is just starting its second life and the fourth is a quarter
            // through it.
            const float cycles = time / life + static_cast<float>(i) / static_cast<float>(count);
            p = Fraction(cycles);
            // The seed changes with the whole number of cycles, the very moment p returns to 0, so
            // new random values never arrive in mid-life.
            s = seed ^ (static_cast<std::uint32_t>(std::floor(cycles)) * 0x165667B1u);
        }
        // Within a style each random quantity needs a channel of its own; two sharing one would
        // move together.
        auto r = [s, i](int channel) { return Random01(s, i, channel); };
        const float t = p * life; // seconds into this particle's life
        Particle particle;
        particle.Tint = look.Tint;
        switch (look.LookStyle)
        {
        case Style::Burst:
        {
            const float angle = TAU * r(0);
            // Up stays between 0.2 and 1, so the burst goes upwards, and side completes it to a
            // direction of length 1.
            const float up = 0.2f + 0.8f * r(1);
            const float side = std::sqrt(1.0f - up * up);
            // Fast at first, then slowing: halfway through its life a particle has covered 0.75 of
            // its way.
            const float distance = look.Speed * life * (1.0f - (1.0f - p) * (1.0f - p)) * (0.6f + 0.4f * r(2));
            particle.Position = Vector3{side * std::cos(angle), up, side * std::sin(angle)} * distance;
            particle.Size = look.Size * (1.0f - p) * (0.7f + 0.6f * r(3));
            particle.Tint = WithAlpha(look.Tint, 1.0f - p);
            break;
        }
        case Style::Coins:
        {
            const float angle = TAU * r(0);
            const float outward = look.Speed * 0.35f * (0.4f + 0.6f * r(1));
            const float up = look.Speed * (0.8f + 0.4f * r(2));
            // Pulled down just enough to land back at the start height as the effect ends.
            const float gravity = 2.0f * up / life;
            particle.Shape = Particle::Glyph::Coin;
            particle.Position = {std::cos(angle) * outward * t, up * t - 0.5f * gravity * t * t,
                                 std::sin(angle) * outward * t};
            // A random starting angle plus 1.5 to 3 turns a second.
            particle.Spin = 360.0f * (r(4) + (1.5f + 1.5f * r(3)) * t);
            particle.Size = look.Size * FadeOut(p, 0.2f);
            particle.Tint = WithAlpha(look.Tint, FadeOut(p, 0.3f));
            break;
        }
        case Style::Poof:
        {
            const float angle = TAU * r(0);
            const float up = -0.3f + 1.3f * r(1);
            // The maximum guards the root against rounding that takes up slightly past 1, which
            // would give NaN.
            const float side = std::sqrt(std::max(0.0f, 1.0f - up * up));
            // A sharper slowdown than the burst's: 0.875 of the way at half time.
            const float eased = 1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p);
            const float distance = look.Speed * life * eased * (0.5f + 0.5f * r(2));
            particle.Position = Vector3{side * std::cos(angle), up, side * std::sin(angle)} * distance;
            // Swells, then collapses: before the random factor the size is 0.6 at the start, 0.75
            // halfway and 0 at the end.
            particle.Size = look.Size * (0.6f + 0.8f * r(3)) * (0.6f + 0.8f * p) * (1.0f - p * p);
            particle.Tint = WithAlpha(look.Tint, 1.0f - p * p);
            break;
        }
        case Style::Sleep:
        {
            particle.Shape = Particle::Glyph::Zed;
            // One sway per life, starting at a random phase, with x between -0.03 and 0.27.
            particle.Position = {0.12f + 0.15f * std::sin(TAU * (p + r(0))), look.Speed * t, 0.0f};
            particle.Size = look.Size * (0.5f + 0.5f * p) * FadeOut(p, 0.2f);
            particle.Spin = -20.0f + 40.0f * r(1);
            // The lower of the two ramps wins: alpha rises over the first 15% of the life and
            // falls over the last 30%, so at p = 0.075 it is 0.5.
            particle.Tint = WithAlpha(look.Tint, std::min(p / 0.15f, FadeOut(p, 0.3f)));
            break;
        }
        case Style::Aura:
        {
            const float radius = 5.0f * look.Size;
            // Evenly spaced, and driven by time instead of p, so the ring doesn't jump when a life
            // starts over. Speed counts turns per second.
            const float angle = TAU * (static_cast<float>(i) / static_cast<float>(count) + look.Speed * time);
            particle.Shape = Particle::Glyph::Disc;
            particle.Position = {radius * std::cos(angle), 0.02f, radius * std::sin(angle)};
            // Swings between 0.6 and 1 times the look's size, 1.5 times a second, with neighbours
            // one radian apart.
            particle.Size = look.Size * (0.8f + 0.2f * std::sin(TAU * 1.5f * time + static_cast<float>(i))) * envelope;
            particle.Tint = WithAlpha(look.Tint, envelope);
            break;
        }
        case Style::Sparkle:
        {
            const float radius = 4.0f * look.Size;
            // Each star twinkles once in a burst, at its own moment, or once a life when looping.
            const float start = loop ? 0.0f : 0.4f * r(4);
            // A burst star starts by 0.4 at the latest and takes 0.6, so it is done by p = 1.
            // Outside its window own is 0 or 1, the sine is practically 0, and the size test at
            // the end drops the star.
            const float own = loop ? Fraction(p + r(4)) : std::clamp((p - start) / 0.6f, 0.0f, 1.0f);
            particle.Shape = Particle::Glyph::Star;
            particle.Position = {(2.0f * r(0) - 1.0f) * radius, r(1) * radius * 1.2f + look.Speed * 0.3f * t,
                                 (2.0f * r(2) - 1.0f) * radius};
            particle.Size = look.Size * std::sin(std::numbers::pi_v<float> * own);
            // Up to one full turn a second, either way.
            particle.Spin = 180.0f * (r(3) - 0.5f) * 4.0f * t;
            particle.Tint = WithAlpha(look.Tint, std::sin(std::numbers::pi_v<float> * own));
            break;
        }
        case Style::Spin:
        {
            const float radius = 4.0f * look.Size;
            const float turn = static_cast<float>(i) / static_cast<float>(count) + look.Speed * time;
            // The height makes two waves per turn round the circle, between 1 and 5 times the
            // look's size.
            particle.Position = {radius * std::cos(TAU * turn),
                                 look.Size + 0.5f * radius * (1.0f + std::sin(2.0f * TAU * turn)),
                                 radius * std::sin(TAU * turn)};
            particle.Size = look.Size * envelope;
            particle.Tint = WithAlpha(look.Tint, envelope);
            break;
        }
        }
        // A playing effect can therefore yield no particles at some moments, and callers must
        // accept an empty list.
        if (particle.Size > 1e-4f && particle.Tint.a > 0.0f)
            out.push_back(particle);
    }
}
} // namespace Engine::Backend
