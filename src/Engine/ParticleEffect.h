#pragma once

#include "Engine/Behaviour.h"
#include "Engine/ParticleLook.h"

namespace Engine
{
class ComponentRegistry;

// A headless particle effect: it plays for its duration and then stops by itself, unless it loops,
// and counts what it was asked, for tests and for the renderer to draw from.
class ParticleEffect : public Behaviour
{
public:
    // Scene files: "duration" (seconds), "loop", "playOnAwake" (plays each time it is enabled),
    // "unscaledTime" (runs on real time, also while the game clock stands still), and its look:
    // "style" ("burst", "coins", "poof", "sleep", "aura", "sparkle", "spin"), then "color",
    // "count", "speed" and "size" over that style's defaults.
    static void Register(ComponentRegistry& registry);

    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    const ParticleLook& Look() const { return _look; }
    void SetLook(const ParticleLook& look);

    // With children, the effects on every descendant follow too (inactive ones included).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Removes the particles alive now; a playing effect goes on playing.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return _playing; }
    // Seconds since the last Play.
    float Time() const { return _time; }
    int PlayCount() const { return _playCount; }
    int StopCount() const { return _stopCount; }
    int ClearCount() const { return _clearCount; }

    void Update(const FrameTime& frame) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename Action> void ForEach(bool withChildren, Action action);

    ParticleLook _look;
    float _duration = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _unscaledTime = false;
    bool _playing = false;
    float _time = 0.0f;
    int _playCount = 0;
    int _stopCount = 0;
    int _clearCount = 0;
};
} // namespace Engine
