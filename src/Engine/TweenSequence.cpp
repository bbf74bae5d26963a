/*
 * Builds the timeline of a sequence through its handle. Each call looks the slot up first and does
 * nothing if the handle is empty or stale. Tweens go through AddStep, while intervals and
 * callbacks change the slot directly.
 */
#include "Engine/TweenSequence.h"

#include "Engine/TweenManager.h"

#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{
// Negative, infinite and NaN times count as 0.
float Seconds(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }
} // namespace

TweenSequence& TweenSequence::Append(const Tween& tween)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        _manager->AddStep(_index, tween, slot->Duration, false);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween)
{
    // The time passed is ignored for a join; AddStep uses LastStart, which is 0 before the first
    // tween.
    if (_manager != nullptr && _manager->Find(_index, _generation) != nullptr)
        _manager->AddStep(_index, tween, 0.0f, true);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween)
{
    if (_manager != nullptr && _manager->Find(_index, _generation) != nullptr)
        _manager->AddStep(_index, tween, Seconds(atSeconds), false);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
    {
        if (slot->Started)
            throw std::logic_error("TweenSequence: a sequence takes no more steps once it has started");
        // Only the end moves: after a 1 s tween and a 0.5 s interval the next Append starts at
        // 1.5, while a Join still lines up with that tween.
        slot->Duration += Seconds(seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
    {
        if (slot->Started)
            throw std::logic_error("TweenSequence: a sequence takes no more steps once it has started");
        TweenManager::Step step;
        step.At = slot->Duration;
        step.Callback = std::move(callback);
        // AddStep stretches the duration over each step it adds, so none starts later than this
        // and the list stays in time order.
        slot->Steps.push_back(std::move(step));
    }
    return *this;
}
} // namespace Engine
