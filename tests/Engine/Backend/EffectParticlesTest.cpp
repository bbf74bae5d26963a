/*
 * Checks the particle lists that EffectParticles::Compute fills, first directly from a style, a
 * time and a seed, then from a ParticleEffect that a scene steps forward. The direct calls go
 * through At, and Same compares two results exactly, which separates what the seed changes from
 * what time changes. The component test hands the same vector to Compute again and again, so it
 * also relies on the old contents being replaced, not added to.
 */
#include "Engine/Backend/EffectParticles.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;
using namespace Engine::Backend;
using Style = ParticleLook::Style;

namespace
{
// With the default duration of one second, the time is also the fraction of the effect that has
// passed.
std::vector<Particle> At(Style style, float time, std::uint32_t seed, bool loop = false, float duration = 1.0f)
{
    std::vector<Particle> out;
    EffectParticles::Compute(ParticleLook::Defaults(style), time, duration, loop, seed, out);
    return out;
}

// The floats are compared without a tolerance, because equal inputs must give equal results. Tint
// is not compared, so lists that differ in colour alone count as the same.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Position != b[i].Position || a[i].Size != b[i].Size || a[i].Spin != b[i].Spin)
            return false;
    return true;
}

// Needs a non-empty list: with no particles this is 0 / 0, a NaN, and the EXPECT_GT checks on it
// fail.
float MeanHeight(const std::vector<Particle>& particles)
{
    float sum = 0.0f;
    for (const Particle& p : particles)
        sum += p.Position.y;
    return sum / static_cast<float>(particles.size());
}

void Step(Scene& scene, int frames)
{
    for (int i = 0; i < frames; ++i)
        scene.UpdateBehaviours(FrameTime{1.0f / 60.0f, 1.0f / 60.0f, 0.0f, 0.0f, 0});
}
} // namespace

TEST(EffectParticles, EveryStyleRepeatsForItsSeedMovesWithTimeAndStaysNearItsOrigin)
{
    const struct
    {
        Style LookStyle;
        bool Loop;
        bool Seeded; // the turning styles are the same for every seed
    } styles[] = {
        {Style::Burst, false, true}, {Style::Coins, false, true}, {Style::Poof, false, true},
        {Style::Sleep, true, true},  {Style::Aura, true, false},  {Style::Sparkle, false, true},
        {Style::Spin, true, false},
    };
    for (const auto& s : styles)
    {
        SCOPED_TRACE(std::string(ParticleLook::StyleName(s.LookStyle)));
        const ParticleLook look = ParticleLook::Defaults(s.LookStyle);
        const auto early = At(s.LookStyle, 0.3f, 7, s.Loop);
        const auto late = At(s.LookStyle, 0.6f, 7, s.Loop);
        ASSERT_FALSE(early.empty());
        EXPECT_LE(early.size(), static_cast<std::size_t>(look.Count));
        EXPECT_TRUE(Same(early, At(s.LookStyle, 0.3f, 7, s.Loop)));
        EXPECT_FALSE(Same(early, late));
        // Seeds 7 and 8 must differ for a seeded style and agree for a turning one, so a turning
        // style that starts using its seed fails here too.
        EXPECT_EQ(Same(early, At(s.LookStyle, 0.3f, 8, s.Loop)), !s.Seeded);
        for (const Particle& p : late)
        {
            EXPECT_LT(p.Position.Magnitude(), look.Speed + 6.0f * look.Size);
            EXPECT_GT(p.Size, 0.0f);
            EXPECT_LE(p.Size, 1.5f * look.Size);
        }
    }
}

TEST(EffectParticles, CoinsAreThrownUpSpreadAndComeBackDownBeforeTheEnd)
{
    // Thrown up and pulled back so they land at the start height when the second is over.
    const auto start = At(Style::Coins, 0.1f, 3);
    const auto top = At(Style::Coins, 0.5f, 3);
    const auto late = At(Style::Coins, 0.9f, 3);
    EXPECT_GT(MeanHeight(top), MeanHeight(start));
    EXPECT_GT(MeanHeight(top), MeanHeight(late));
    // One seed makes index i the same coin at all three times. The three lists must be equally
    // long, as top's size bounds the index into the others.
    for (std::size_t i = 0; i < top.size(); ++i)
    {
        EXPECT_GT(top[i].Position.y, 0.0f);
        const float near = std::hypot(start[i].Position.x, start[i].Position.z);
        EXPECT_GT(std::hypot(late[i].Position.x, late[i].Position.z), near);
        EXPECT_LT(late[i].Tint.a, top[i].Tint.a); // fading out
    }
}

TEST(EffectParticles, OnlyAPlayingEffectShowsAndEachPlayIsANewBurst)
{
    Scene scene("Test");
    ParticleEffect& effect = scene.CreateGameObject("Poof").AddComponent<ParticleEffect>();
    effect.SetLook(ParticleLook::Defaults(Style::Poof));
    effect.SetDuration(0.5f);
    std::vector<Particle> particles;
    EffectParticles::Compute(effect, particles);
    EXPECT_TRUE(particles.empty());

    effect.Play();
    Step(scene, 6);
    EffectParticles::Compute(effect, particles);
    EXPECT_EQ(particles.size(), static_cast<std::size_t>(effect.Look().Count));
    const std::vector<Particle> first = particles;

    // With the six frames before, this makes 36 / 60 = 0.6 s of play against a duration of 0.5 s.
    Step(scene, 30); // past its half second
    EXPECT_FALSE(effect.IsPlaying());
    EffectParticles::Compute(effect, particles);
    EXPECT_TRUE(particles.empty());

    effect.Play();
    // The second burst is looked at when it is as old as the first was, 0.1 s, so a difference
    // comes from the new play and not from its age.
    Step(scene, 6);
    EffectParticles::Compute(effect, particles);
    EXPECT_EQ(particles.size(), first.size());
    EXPECT_FALSE(Same(particles, first));

    // Looping, it keeps its particles coming for as long as it plays.
    effect.SetLoop(true);
    // 200 frames are about 3.3 s, more than six durations of half a second.
    Step(scene, 200);
    EffectParticles::Compute(effect, particles);
    EXPECT_FALSE(particles.empty());
}
