#pragma once

#include "Engine/Tween.h"

#include <functional>

namespace Engine
{
// A handle to a tween that plays other tweens, waits and callbacks on one timeline. Everything is
// added before the sequence first runs; a tween added belongs to the sequence from then on and
// captures its start value when the sequence reaches it. Killing a sequence kills what it holds.
class TweenSequence : public Tween
{
public:
    TweenSequence() = default;

    // After everything added so far.
    TweenSequence& Append(const Tween& tween);
    // At the same time as the tween added last.
    TweenSequence& Join(const Tween& tween);
    // At a given time from the sequence's start.
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenManager;

    TweenSequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : Tween(manager, index, generation)
    {
    }
};
} // namespace Engine
