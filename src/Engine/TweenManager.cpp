/*
 * Runs tweens out of a pool of slots addressed by index and generation. Create lists a new slot on
 * _pending; Update moves those to _active, advances the top-level ones in order, then sweeps out
 * what has ended. Advance keeps a tween's clock and Apply sets its value for a given time, while
 * the children of a sequence are driven by ApplySequence and freed along with it. Ending a tween
 * only changes its state, and slots are recycled in the sweep alone, so callbacks can end or make
 * tweens in the middle of an update.
 */
#include "Engine/TweenManager.h"

#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{
// Frame times do not add up exactly (30 x 1/60 < 0.5): a tween this close to its end has ended.
constexpr float TIME_EPSILON = 1e-5f;

// The offset of a punch at progress p, as a fraction of the punch: full on the first swing, then
// decaying to nothing at the end, with the swings back past the start scaled by elasticity.
float PunchWave(float p, int vibrato, float elasticity)
{
    const float wave = std::sin(2.0f * Mathf::PI * static_cast<float>(vibrato) * p);
    // With a vibrato of 2 the first peak is at p = 0.125. The envelope is 1 up to there, then
    // falls in a straight line to 0.5 at p = 0.5625 and 0 at p = 1. PunchScale keeps vibrato at 1
    // or more, so the division holds.
    const float firstPeak = 0.25f / static_cast<float>(vibrato);
    const float envelope = p <= firstPeak ? 1.0f : (1.0f - p) / (1.0f - firstPeak);
    return (wave >= 0.0f ? wave : wave * elasticity) * envelope;
}
} // namespace

TweenManager::~TweenManager() = default;

// Takes a freed slot or adds one. Release has reset a recycled slot to its defaults, so only what
// differs is set here. The index waits on _pending, which keeps _active from growing while Update
// walks it.
std::uint32_t TweenManager::Create(Kind kind, float duration)
{
    std::uint32_t index;
    if (!_free.empty())
    {
        index = _free.back();
        _free.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.Status = State::Alive;
    slot.What = kind;
    // A negative, infinite or NaN duration becomes 0, and the tween then reaches its end the first
    // time it is applied.
    slot.Duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    slot.Listed = true;
    _pending.push_back(index);
    return index;
}

// Release raises the generation, so an old handle to a recycled slot finds nothing. A tween that
// has ended but is not swept yet is still found, which is why AddStep checks Status too.
TweenManager::Slot* TweenManager::Find(std::uint32_t index, std::uint32_t generation)
{
    return index < _slots.size() && _slots[index].Generation == generation ? &_slots[index] : nullptr;
}

const TweenManager::Slot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const
{
    return index < _slots.size() && _slots[index].Generation == generation ? &_slots[index] : nullptr;
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> setter)
{
    const std::uint32_t index = Create(Kind::Float, duration);
    Slot& slot = _slots[index];
    slot.FromValue = from;
    slot.ToValue = to;
    slot.Setter = std::move(setter);
    return Handle(index);
}

Tween TweenManager::TransformTween(Kind kind, Transform& transform, float duration)
{
    const std::uint32_t index = Create(kind, duration);
    Slot& slot = _slots[index];
    slot.Subject = &transform;
    slot.Target = &transform;
    slot.Link = transform.Owner().Lifetime();
    // An empty weak_ptr also reports expired, so this flag tells a tween without an object from
    // one whose object is gone.
    slot.Linked = true;
    return Handle(index);
}

Tween TweenManager::Move(Transform& transform, Vector3 to, float duration)
{
    Tween tween = TransformTween(Kind::Move, transform, duration);
    _slots[tween._index].To = to;
    return tween;
}

Tween TweenManager::MoveLocal(Transform& transform, Vector3 to, float duration)
{
    Tween tween = TransformTween(Kind::MoveLocal, transform, duration);
    _slots[tween._index].To = to;
    return tween;
}

Tween TweenManager::Scale(Transform& transform, Vector3 to, float duration)
{
    Tween tween = TransformTween(Kind::Scale, transform, duration);
    _slots[tween._index].To = to;
    return tween;
}

Tween TweenManager::Rotate(Transform& transform, Quaternion to, float duration)
{
    Tween tween = TransformTween(Kind::Rotate, transform, duration);
    _slots[tween._index].ToRotation = to.Normalized();
    return tween;
}

Tween TweenManager::RotateLocal(Transform& transform, Quaternion to, float duration)
{
    Tween tween = TransformTween(Kind::RotateLocal, transform, duration);
    _slots[tween._index].ToRotation = to.Normalized();
    return tween;
}

Tween TweenManager::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    Tween tween = TransformTween(Kind::PunchScale, transform, duration);
    Slot& slot = _slots[tween._index];
    // To holds the offset of the punch, not a goal: ApplyValue adds a share of it to the start
    // value.
    slot.To = punch;
    slot.Vibrato = std::max(vibrato, 1);
    slot.Elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // PunchWave takes progress as plain time; the default ease would space the swings unevenly.
    slot.Curve = Ease::Linear;
    return tween;
}

Tween TweenManager::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    Tween tween = PunchScale(transform, punch, duration, vibrato, elasticity);
    // The kind can still change here, since it is first read when Apply starts the tween.
    _slots[tween._index].What = Kind::PunchPosition;
    return tween;
}

TweenSequence TweenManager::Sequence()
{
    const std::uint32_t index = Create(Kind::Sequence, 0.0f);
    _slots[index].Curve = Ease::Linear;
    return TweenSequence(this, index, _slots[index].Generation);
}

// Hands a tween over to a sequence. Its delay moves into the step's start time, because
// ApplySequenceAt drives children through Apply, past the delay countdown in Advance.
void TweenManager::AddStep(std::uint32_t sequence, const Tween& tween, float at, bool join)
{
    Slot& owner = _slots[sequence];
    if (owner.Started || owner.Elapsed > 0.0f)
        throw std::logic_error("TweenSequence: a sequence takes no more steps once it has started");
    Slot* child = tween._manager == this ? Find(tween._index, tween._generation) : nullptr;
    if (child == nullptr || child->Status != State::Alive)
        throw std::logic_error("TweenSequence: only a live tween of the same manager can be added");
    // A sequence holding itself would make Matches recurse without end.
    if (child == &owner || child->InSequence || child->Started || child->Elapsed > 0.0f)
        throw std::logic_error("TweenSequence: a tween can join one sequence, before it has started");

    Step step;
    // Say A is appended at 0 and B is joined, both 1 long and B delayed by 0.5: B starts at 0.5
    // and the sequence grows from 1 to 1.5. LastStart stays 0, without the delay, so another Join
    // lines up with A.
    step.At = (join ? owner.LastStart : at) + child->Delay;
    step.Child = tween._index;
    child->Delay = 0.0f;
    child->InSequence = true;
    owner.LastStart = join ? owner.LastStart : at;
    owner.Duration = std::max(owner.Duration, step.At + child->Duration);
    // Kept in time order, so one long frame still plays the steps in order.
    auto it = std::upper_bound(owner.Steps.begin(), owner.Steps.end(), step.At,
                               [](float value, const Step& s) { return value < s.At; });
    owner.Steps.insert(it, std::move(step));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime)
{
    _active.insert(_active.end(), _pending.begin(), _pending.end());
    _pending.clear();

    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t index = _active[i];
        const Slot& slot = _slots[index];
        if (slot.Status != State::Alive || slot.InSequence)
            continue;
        Advance(index, slot.Unscaled ? unscaledDeltaTime : deltaTime);
    }

    // Drop what has ended, keeping the order of the rest.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i)
    {
        const std::uint32_t index = _active[i];
        Slot& slot = _slots[index];
        if (slot.Status == State::Alive && !slot.InSequence)
        {
            _active[kept++] = index;
            continue;
        }
        // A child leaves the list here but keeps its slot until its sequence is released.
        slot.Listed = false;
        // This happens when the sequence was made before its child and so is swept first.
        if (slot.Status == State::Free)
            _free.push_back(index); // released with its sequence while still listed
        else if (!slot.InSequence)
            Release(index);
    }
    _active.resize(kept);
}

void TweenManager::Advance(std::uint32_t index, float deltaTime)
{
    Slot& slot = _slots[index];
    if (slot.Delay > 0.0f)
    {
        slot.Delay -= deltaTime;
        if (slot.Delay > 0.0f)
            return;
        // What the frame has left after the delay counts as play time: a delay of 0.1 and a frame
        // of 0.25 leave 0.15.
        deltaTime = -slot.Delay;
        slot.Delay = 0.0f;
    }
    slot.Elapsed += deltaTime;
    const bool finished = slot.Elapsed + TIME_EPSILON >= slot.Duration;
    if (finished)
        slot.Elapsed = slot.Duration;
    // Apply returns false when the tween ended on the way. Finishing it then would turn a kill
    // into a completion, or run Completed twice.
    if (Apply(index, slot.Elapsed) && finished)
        Finish(index);
}

bool TweenManager::Apply(std::uint32_t index, float time)
{
    Slot& slot = _slots[index];
    // Comes before Start and ApplyValue, because both use Subject and that pointer dangles once
    // the object is gone.
    if (slot.Linked && slot.Link.expired())
    {
        KillSlot(index);
        return false;
    }
    if (!slot.Started)
        Start(slot);
    if (slot.What == Kind::Sequence)
    {
        if (!ApplySequence(index, time))
            return false;
    }
    else
    {
        const float progress = slot.Duration > 0.0f ? std::min(time / slot.Duration, 1.0f) : 1.0f;
        ApplyValue(slot, time + TIME_EPSILON >= slot.Duration ? 1.0f : progress);
    }
    // The setter or a callback in a sequence may have ended this tween, and Updated must not run
    // after that.
    if (slot.Status != State::Alive)
        return false;
    if (slot.Updated)
    {
        slot.Updated();
        if (slot.Status != State::Alive)
            return false;
    }
    return true;
}

void TweenManager::ApplyValue(Slot& slot, float progress)
{
    // At the end every tween lands exactly on its goal, whatever rounding the curve did.
    const bool end = progress >= 1.0f;
    const float e = end ? 1.0f : EaseValue(slot.Curve, progress);
    Transform* t = slot.Subject;
    switch (slot.What)
    {
    case Kind::Float:
        // The unclamped blend lets a curve that leaves 0..1 carry the value past its ends on the
        // way.
        if (slot.Setter)
            slot.Setter(end ? slot.ToValue : Mathf::LerpUnclamped(slot.FromValue, slot.ToValue, e));
        break;
    case Kind::Move:
        t->SetPosition(end ? slot.To : slot.From + (slot.To - slot.From) * e);
        break;
    case Kind::MoveLocal:
        t->SetLocalPosition(end ? slot.To : slot.From + (slot.To - slot.From) * e);
        break;
    case Kind::Scale:
        t->SetLocalScale(end ? slot.To : slot.From + (slot.To - slot.From) * e);
        break;
    case Kind::Rotate:
        t->SetRotation(end ? slot.ToRotation : Quaternion::SlerpUnclamped(slot.FromRotation, slot.ToRotation, e));
        break;
    case Kind::RotateLocal:
        t->SetLocalRotation(end ? slot.ToRotation : Quaternion::SlerpUnclamped(slot.FromRotation, slot.ToRotation, e));
        break;
    case Kind::PunchScale:
        t->SetLocalScale(end ? slot.From : slot.From + slot.To * PunchWave(e, slot.Vibrato, slot.Elasticity));
        break;
    case Kind::PunchPosition:
        t->SetLocalPosition(end ? slot.From : slot.From + slot.To * PunchWave(e, slot.Vibrato, slot.Elasticity));
        break;
    case Kind::Sequence:
        break;
    }
}

bool TweenManager::ApplySequence(std::uint32_t index, float time)
{
    // One long step is cut at every start and end it crosses, so what ends first is told first.
    for (;;)
    {
        Slot& slot = _slots[index];
        float next = time;
        bool cut = false;
        for (const Step& step : slot.Steps)
        {
            if (step.Done)
                continue;
            // A step not yet begun offers its start as the next cut, a running one its end.
            // SequenceTime begins at -1, so a start at 0 is a cut too. With A from 0 to 0.2 and B
            // from 0.2 to 0.5, a first frame of 0.4 is applied at 0, 0.2 and 0.4.
            const bool started = step.Child != NONE && step.At <= slot.SequenceTime + TIME_EPSILON;
            const float boundary = started ? step.At + _slots[step.Child].Duration : step.At;
            // A cut lies clear of the last applied time by the tolerance, so each pass moves
            // forward and the loop ends.
            if (boundary > slot.SequenceTime + TIME_EPSILON && boundary < next - TIME_EPSILON)
            {
                next = boundary;
                cut = true;
            }
        }
        if (!ApplySequenceAt(index, next))
            return false;
        _slots[index].SequenceTime = next;
        if (!cut)
            return true;
    }
}

bool TweenManager::ApplySequenceAt(std::uint32_t index, float time)
{
    Slot& slot = _slots[index];
    // Steps cannot be added once the sequence runs, so the list stays put while callbacks run.
    for (Step& step : slot.Steps)
    {
        if (step.Done || time + TIME_EPSILON < step.At)
            continue;
        if (step.Child == NONE)
        {
            // Marked before the call, so a callback that completes this sequence from inside does
            // not run the step again.
            step.Done = true;
            if (step.Callback)
                step.Callback();
            if (slot.Status != State::Alive)
                return false;
            continue;
        }
        const Slot& child = _slots[step.Child];
        // A child that was ended separately is passed over, and the sequence plays on.
        if (child.Status != State::Alive)
        {
            step.Done = true;
            continue;
        }
        const float local = std::clamp(time - step.At, 0.0f, child.Duration);
        const bool finished = local + TIME_EPSILON >= child.Duration;
        // A step whose object is gone takes the whole sequence with it.
        if (!Apply(step.Child, finished ? child.Duration : local))
        {
            KillSlot(index);
            return false;
        }
        if (finished)
        {
            // Set before Finish, whose Completed callback can re-enter this sequence.
            step.Done = true;
            Finish(step.Child);
            if (slot.Status != State::Alive)
                return false;
        }
    }
    return true;
}

// Reads the start value at the first Apply instead of at creation, so a step begins from where the
// earlier steps left the transform. Punches keep their resting value in From and end on it.
void TweenManager::Start(Slot& slot)
{
    slot.Started = true;
    Transform* t = slot.Subject;
    switch (slot.What)
    {
    case Kind::Move:
        slot.From = t->Position();
        break;
    case Kind::MoveLocal:
    case Kind::PunchPosition:
        slot.From = t->LocalPosition();
        break;
    case Kind::Scale:
    case Kind::PunchScale:
        slot.From = t->LocalScale();
        break;
    case Kind::Rotate:
        slot.FromRotation = t->Rotation();
        break;
    case Kind::RotateLocal:
        slot.FromRotation = t->LocalRotation();
        break;
    case Kind::Float:
    case Kind::Sequence:
        break;
    }
}

// The state changes before the callback runs, so a kill or complete from inside it finds the tween
// ended and does nothing. The slot stays taken until the sweep in Update.
void TweenManager::Finish(std::uint32_t index)
{
    Slot& slot = _slots[index];
    slot.Status = State::Completed;
    if (slot.Completed)
        slot.Completed();
}

// Marks the tween and whatever it holds, through nested sequences, without running Completed.
// Children that have already ended stop at the guard and keep their state.
void TweenManager::KillSlot(std::uint32_t index)
{
    Slot& slot = _slots[index];
    if (slot.Status != State::Alive)
        return;
    slot.Status = State::Killed;
    for (const Step& step : slot.Steps)
        if (step.Child != NONE)
            KillSlot(step.Child);
}

// Skips any delay and goes to the end through Apply, so a tween that never ran still captures its
// start and a sequence plays its remaining steps in time order. If the object is gone, Apply kills
// the tween and Completed does not run.
void TweenManager::CompleteSlot(std::uint32_t index)
{
    Slot& slot = _slots[index];
    if (slot.Status != State::Alive)
        return;
    slot.Delay = 0.0f;
    slot.Elapsed = slot.Duration;
    if (Apply(index, slot.Duration) && slot.Status == State::Alive)
        Finish(index);
}

// Searches nested sequences too. Steps already done still count, so a sequence matches the targets
// of its finished children as well.
bool TweenManager::Matches(std::uint32_t index, const void* target) const
{
    const Slot& slot = _slots[index];
    if (slot.Target == target)
        return true;
    for (const Step& step : slot.Steps)
        if (step.Child != NONE && Matches(step.Child, target))
            return true;
    return false;
}

template <typename Predicate> int TweenManager::EndTopLevel(Predicate matches, bool complete)
{
    // Only what exists now: tweens that completion callbacks make are left alone.
    int ended = 0;
    auto visit = [&](std::uint32_t index)
    {
        const Slot& slot = _slots[index];
        // Tested at the visit, because the completion callback of an earlier tween may have ended
        // this one, which then is not counted.
        if (slot.Status != State::Alive || slot.InSequence || !matches(index))
            return;
        ++ended;
        if (complete)
            CompleteSlot(index);
        else
            KillSlot(index);
    };
    // Fixed sizes and indices instead of iterators, as a callback may push to _pending and move
    // its storage.
    const std::size_t active = _active.size();
    const std::size_t pending = _pending.size();
    for (std::size_t i = 0; i < active; ++i)
        visit(_active[i]);
    for (std::size_t i = 0; i < pending; ++i)
        visit(_pending[i]);
    return ended;
}

int TweenManager::Kill(const void* target, bool complete)
{
    // Target is null by default, so searching for null would match Float tweens and sequences that
    // have none.
    if (target == nullptr)
        return 0;
    return EndTopLevel([&](std::uint32_t index) { return Matches(index, target); }, complete);
}

int TweenManager::KillAll(bool complete)
{
    return EndTopLevel([](std::uint32_t) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) const
{
    if (target == nullptr)
        return false;
    auto live = [&](std::uint32_t index)
    {
        const Slot& slot = _slots[index];
        return slot.Status == State::Alive && !slot.InSequence && Matches(index, target);
    };
    return std::any_of(_active.begin(), _active.end(), live) || std::any_of(_pending.begin(), _pending.end(), live);
}

// Ended tweens stay listed until the next sweep, so the sizes of the two lists would count too
// many.
std::size_t TweenManager::ActiveCount() const
{
    auto live = [&](std::uint32_t index)
    {
        const Slot& slot = _slots[index];
        return slot.Status == State::Alive && !slot.InSequence;
    };
    return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), live) +
                                    std::count_if(_pending.begin(), _pending.end(), live));
}

// Recycles a slot and, for a sequence, the slots of its children. The steps are moved out first
// because the reset empties the slot, and the raised generation makes older handles miss in Find.
void TweenManager::Release(std::uint32_t index)
{
    Slot& slot = _slots[index];
    std::vector<Step> steps = std::move(slot.Steps);
    const std::uint32_t generation = slot.Generation + 1;
    // Kept across the reset: a listed index pushed to _free here would be pushed a second time by
    // the sweep.
    const bool listed = slot.Listed;
    // Drops the callbacks with what they captured and sets the state to Free, which the sweep
    // tests.
    slot = Slot{};
    slot.Generation = generation;
    slot.Listed = listed;
    // A slot still listed is taken back when the update drops it from its list.
    if (!listed)
        _free.push_back(index);
    for (const Step& step : steps)
        if (step.Child != NONE)
            Release(step.Child);
}
} // namespace Engine
