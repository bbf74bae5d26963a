#pragma once

#include "Engine/FrameTime.h"
#include "Engine/Quaternion.h"
#include "Engine/Tween.h"
#include "Engine/TweenSequence.h"
#include "Engine/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class Transform;

// Runs every tween of the game once per frame, in the order they were made; tweens made during an
// update start with the next one. Durations are game seconds unless a tween is set unscaled.
// A tween on a transform dies with its object and never touches it afterwards. A frame with
// running tweens allocates nothing.
class TweenManager
{
public:
    // What a tween eases with unless told otherwise; punches and sequences run linear.
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // A value going from from to to, handed to setter at every step.
    Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    // Transform tweens start from what the transform has when the tween first runs.
    Tween Move(Transform& transform, Vector3 to, float duration);      // world position
    Tween MoveLocal(Transform& transform, Vector3 to, float duration); // local position
    Tween Scale(Transform& transform, Vector3 to, float duration);     // local scale
    Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, {to, to, to}, duration); }
    // Turns to a rotation by the shortest way.
    Tween Rotate(Transform& transform, Quaternion to, float duration); // world rotation
    Tween RotateLocal(Transform& transform, Quaternion to, float duration);

    // A punch swings the value out by punch and back past its start by elasticity (0..1) of that,
    // vibrato swings in all, each smaller than the last, and ends exactly on its start.
    Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 1, float elasticity = 1.0f);
    Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 1,
                        float elasticity = 1.0f); // local position

    TweenSequence Sequence();

    // Kills the tweens with that target, and the sequences holding one; with complete they jump to
    // their end first. Returns how many top-level tweens it ended. A null target matches nothing.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Running top-level tweens (a sequence counts once).
    std::size_t ActiveCount() const;

    void Update(float deltaTime, float unscaledDeltaTime);
    void Update(const FrameTime& frame) { Update(frame.DeltaTime, frame.UnscaledDeltaTime); }

private:
    friend class Tween;
    friend class TweenSequence;

    static constexpr std::uint32_t NONE = 0xffffffffu;

    enum class Kind : std::uint8_t
    {
        Float,
        Move,
        MoveLocal,
        Scale,
        Rotate,
        RotateLocal,
        PunchScale,
        PunchPosition,
        Sequence
    };
    enum class State : std::uint8_t
    {
        Free,
        Alive,
        Completed,
        Killed
    };

    struct Step
    {
        float At = 0.0f;
        std::uint32_t Child = NONE; // NONE: a callback
        std::function<void()> Callback;
        bool Done = false;
    };

    struct Slot
    {
        std::uint32_t Generation = 1;
        State Status = State::Free;
        Kind What = Kind::Float;
        Ease Curve = DEFAULT_EASE;
        bool Listed = false; // its index is in _pending or _active
        bool InSequence = false;
        bool Started = false;
        bool Unscaled = false;
        bool Linked = false;
        float Duration = 0.0f;
        float Delay = 0.0f;
        float Elapsed = 0.0f;
        const void* Target = nullptr;
        std::weak_ptr<const void> Link;
        Transform* Subject = nullptr;
        float FromValue = 0.0f;
        float ToValue = 0.0f;
        Vector3 From{};
        Vector3 To{};
        Quaternion FromRotation{};
        Quaternion ToRotation{};
        int Vibrato = 1;
        float Elasticity = 1.0f;
        std::function<void(float)> Setter;
        std::function<void()> Completed;
        std::function<void()> Updated;
        std::vector<Step> Steps;
        float LastStart = 0.0f;
        float SequenceTime = -1.0f; // the last time a sequence was applied at
    };

    std::uint32_t Create(Kind kind, float duration);
    Tween Handle(std::uint32_t index) { return Tween(this, index, _slots[index].Generation); }
    Tween TransformTween(Kind kind, Transform& transform, float duration);
    Slot* Find(std::uint32_t index, std::uint32_t generation);
    const Slot* Find(std::uint32_t index, std::uint32_t generation) const;

    void Advance(std::uint32_t index, float deltaTime);
    // Sets the value at a time of the tween's own clock; false when the tween died on the way.
    bool Apply(std::uint32_t index, float time);
    void ApplyValue(Slot& slot, float progress);
    bool ApplySequence(std::uint32_t index, float time);
    bool ApplySequenceAt(std::uint32_t index, float time);
    void Start(Slot& slot);
    void Finish(std::uint32_t index);
    void KillSlot(std::uint32_t index);
    void CompleteSlot(std::uint32_t index);
    bool Matches(std::uint32_t index, const void* target) const;
    template <typename Predicate> int EndTopLevel(Predicate matches, bool complete);
    void Release(std::uint32_t index);
    void AddStep(std::uint32_t sequence, const Tween& tween, float at, bool join);

    std::deque<Slot> _slots; // a deque: slots stay put while callbacks make new tweens
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    std::vector<std::uint32_t> _pending;
};
} // namespace Engine
