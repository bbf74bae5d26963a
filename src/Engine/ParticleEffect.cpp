/*
 * Keeps a particle effect's settings, clock and request counters; it draws nothing itself.
 * Register feeds scene parameters through the setters, some of which check their values. Play,
 * Stop and Clear go through ForEach, which applies one action to this effect alone or to those
 * found through its owner. Update then advances the clock of a playing effect and ends it when its
 * duration is over.
 */
#include "Engine/ParticleEffect.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
void ParticleEffect::Register(ComponentRegistry& registry)
{
    registry.Register<ParticleEffect>("ParticleEffect",
                                      [](ParticleEffect& effect, ComponentParams& params)
                                      {
                                          effect.SetDuration(params.GetFloat("duration", 1.0f, 0.0f, 3600.0f));
                                          effect.SetLoop(params.Get<bool>("loop", false));
                                          effect.SetPlayOnAwake(params.Get<bool>("playOnAwake", false));
                                          effect.SetUnscaledTime(params.Get<bool>("unscaledTime", false));
                                          const std::string name = params.Get<std::string>("style", "burst");
                                          const auto style = ParticleLook::ParseStyle(name);
                                          if (!style)
                                              params.Fail("style", "expected one of burst, coins, poof, sleep, "
                                                                   "aura, sparkle, spin, not '" +
                                                                       name + "'");
                                          // The chosen style supplies the fallback for each key
                                          // left out, so the style has to be read first: "coins"
                                          // without "count" gets 10.
                                          ParticleLook look = ParticleLook::Defaults(*style);
                                          look.Tint = params.Get<Color>("color", look.Tint);
                                          look.Count = params.GetInt("count", look.Count, 1, ParticleLook::MAX_COUNT);
                                          look.Speed = params.GetFloat("speed", look.Speed, 0.0f, 100.0f);
                                          look.Size = params.GetFloat("size", look.Size, 0.0f, 100.0f);
                                          effect.SetLook(look);
                                      });
}

void ParticleEffect::SetLook(const ParticleLook& look)
{
    // Both checks come before the assignment, so a rejected look leaves the old one in place.
    if (look.Count < 1 || look.Count > ParticleLook::MAX_COUNT)
        throw std::invalid_argument("ParticleEffect::SetLook: a look has 1 to 64 particles");
    if (!(look.Speed >= 0.0f) || !(look.Size >= 0.0f))
        throw std::invalid_argument("ParticleEffect::SetLook: speed and size cannot be negative");
    _look = look;
}

void ParticleEffect::SetDuration(float seconds)
{
    // The negated test refuses NaN too. Zero is allowed: without looping, such an effect stops at
    // its first Update.
    if (!(seconds >= 0.0f))
        throw std::invalid_argument("ParticleEffect::SetDuration: a duration cannot be negative");
    _duration = seconds;
}

template <typename Action> void ParticleEffect::ForEach(bool withChildren, Action action)
{
    if (!withChildren)
    {
        action(*this);
        return;
    }
    std::vector<ParticleEffect*> effects;
    Owner().GetComponentsInChildren(effects, true);
    for (ParticleEffect* effect : effects)
        action(*effect);
}

void ParticleEffect::Play(bool withChildren)
{
    ForEach(withChildren,
            [](ParticleEffect& e)
            {
                // Playing again while already playing restarts the clock and still counts.
                e._playing = true;
                e._time = 0.0f;
                ++e._playCount;
            });
}

void ParticleEffect::Stop(bool withChildren)
{
    ForEach(withChildren,
            [](ParticleEffect& e)
            {
                // The clock keeps its value, and the count rises even when nothing was playing.
                e._playing = false;
                ++e._stopCount;
            });
}

void ParticleEffect::Clear(bool withChildren)
{
    ForEach(withChildren, [](ParticleEffect& e) { ++e._clearCount; });
}

void ParticleEffect::Update(const FrameTime& frame)
{
    if (!_playing)
        return;
    // The clock is not wrapped for a looping effect, so it can grow past the duration. Running out
    // does not raise the stop count.
    _time += _unscaledTime ? frame.UnscaledDeltaTime : frame.DeltaTime;
    // A small tolerance: frame times do not add up exactly (30 x 1/60 < 0.5).
    if (!_loop && _time + 1e-5f >= _duration)
        _playing = false;
}

void ParticleEffect::OnEnable()
{
    Behaviour::OnEnable();
    // Without children, since an effect below this one follows its own setting when it is enabled.
    if (_playOnAwake)
        Play(false);
}

void ParticleEffect::OnDisable()
{
    Behaviour::OnDisable();
    // Set directly instead of through Stop, so the stop count and the effects on children stay
    // untouched. Enabling it again resumes nothing unless playOnAwake is set.
    _playing = false;
}
} // namespace Engine
