#pragma once

#include "Engine/TweenEase.h"

#include <cstdint>
#include <functional>

namespace Engine
{
class GameObject;
class TweenManager;

// A handle to one tween of a TweenManager. It stays safe to use after the tween has ended, when it
// simply does nothing; the manager must outlive it. The setters return the handle for chaining.
class Tween
{
public:
    Tween() = default;

    // Running or waiting out its delay.
    bool IsActive() const;
    // Over: it reached its end or was killed. An empty handle is complete too, so a routine
    // waiting on a tween never hangs.
    bool IsComplete() const { return !IsActive(); }
    float Duration() const;
    // Seconds run so far, not counting the delay.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs on real time, also while the game clock stands still.
    Tween& SetUnscaled(bool unscaled = true);
    // The key TweenManager::Kill looks for; a transform's tweens have their transform already.
    Tween& SetTarget(const void* target);
    // Ties the tween to an object: once the object is destroyed the tween is killed unseen,
    // without touching anything. A transform's tweens are tied to its object already.
    Tween& SetLink(const GameObject& object);
    // Runs when the tween reaches its end (also when completed early), not when it is killed.
    Tween& OnComplete(std::function<void()> callback);
    // Runs after every step that changed the value.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween where it is; with complete, it jumps to its end first (callbacks included).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;

    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation)
    {
    }

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};
} // namespace Engine
