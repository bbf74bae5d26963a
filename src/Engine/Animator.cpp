/*
 * Tracks boolean parameters and one playing state per layer, all keyed by a hash of the name.
 * Calls that take a name hash it, remember the name for NameOf and pass on to the overload taking
 * the hash, which changes the state and records the call. Update only advances the clocks; it
 * never switches states. Hash 0 marks a layer on which nothing plays.
 */
#include "Engine/Animator.h"

#include "Engine/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Engine
{
int Animator::StringToHash(std::string_view name)
{
    // 32-bit FNV-1a: stable across runs and platforms, which std::hash is not.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits
        // and give other hashes where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::Register(ComponentRegistry& registry)
{
    registry.Register<Animator>(
        "Animator",
        [](Animator& animator, ComponentParams& params)
        {
            animator.SetEnabled(params.Get<bool>("enabled", true));
            if (const nlohmann::json* bools = params.Raw("bools"))
            {
                if (!bools->is_object())
                    params.Fail("bools", "expected an object of parameter names and true or false");
                for (const auto& item : bools->items())
                {
                    if (!item.value().is_boolean())
                        params.Fail("bools", "expected true or false for '" + item.key() + "'");
                    animator.Remember(item.key(), StringToHash(item.key()));
                    // Scene values go straight into the list rather than through SetBool, so they
                    // leave no entry in the history and do not count as calls.
                    animator._bools.push_back({StringToHash(item.key()), item.value().get<bool>(), 0.0f});
                }
            }
            const std::string state = params.Get<std::string>("defaultState", {});
            if (!state.empty())
            {
                const int hash = StringToHash(state);
                animator.Remember(state, hash);
                // The default state also bypasses Play: layer 0 starts with zero times and
                // CallCount stays at 0.
                animator._layers.resize(1);
                animator._layers[0].StateHash = hash;
            }
        });
}

void Animator::SetBool(std::string_view name, bool value)
{
    const int id = StringToHash(name);
    Remember(name, id);
    SetBool(id, value);
}

void Animator::SetBool(int id, bool value)
{
    // Setting the value a parameter already has keeps its held time; only a change restarts it.
    // With true held for 2 seconds, another true leaves 2 and false starts again from 0.
    auto it = std::find_if(_bools.begin(), _bools.end(), [id](const BoolState& b) { return b.Id == id; });
    if (it == _bools.end())
        _bools.push_back({id, value, 0.0f});
    else if (it->Value != value)
        *it = {id, value, 0.0f};
    // Recorded even when the value did not change, since the history lists requests and not
    // transitions.
    Call call;
    call.What = Call::Kind::SetBool;
    call.Id = id;
    call.Value = value;
    Record(call);
}

bool Animator::GetBool(int id) const
{
    auto it = std::find_if(_bools.begin(), _bools.end(), [id](const BoolState& b) { return b.Id == id; });
    return it != _bools.end() && it->Value;
}

float Animator::BoolHeldTime(int id) const
{
    auto it = std::find_if(_bools.begin(), _bools.end(), [id](const BoolState& b) { return b.Id == id; });
    return it != _bools.end() ? it->HeldTime : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    const int hash = StringToHash(state);
    Remember(state, hash);
    Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime)
{
    const int index = LayerIndex(layer);
    // Layers are created on demand: playing on layer 3 first also creates 0 to 2, which keep hash
    // 0 and so read as empty.
    if (_layers.size() <= static_cast<std::size_t>(index))
        _layers.resize(static_cast<std::size_t>(index) + 1);
    LayerState& state = _layers[static_cast<std::size_t>(index)];
    state.StateHash = stateHash;
    state.StartNormalizedTime = normalizedTime;
    // Playing the state that is already current restarts its clock too.
    state.TimeInState = 0.0f;
    Call call;
    call.What = Call::Kind::Play;
    call.Id = stateHash;
    call.Layer = index;
    call.NormalizedTime = normalizedTime;
    Record(call);
}

int Animator::CurrentStateHash(int layer) const
{
    const LayerState* state = FindLayer(layer);
    return state != nullptr ? state->StateHash : 0;
}

bool Animator::IsInState(std::string_view state, int layer) const
{
    return CurrentStateHash(layer) == StringToHash(state);
}

float Animator::TimeInState(int layer) const
{
    const LayerState* state = FindLayer(layer);
    return state != nullptr ? state->TimeInState : 0.0f;
}

float Animator::StartNormalizedTime(int layer) const
{
    const LayerState* state = FindLayer(layer);
    return state != nullptr ? state->StartNormalizedTime : 0.0f;
}

std::string_view Animator::NameOf(int hash) const
{
    auto it = std::find_if(_names.begin(), _names.end(), [hash](const auto& p) { return p.first == hash; });
    // The view points into _names, so use it before another name is remembered: a growing vector
    // can move its strings.
    return it != _names.end() ? std::string_view(it->second) : std::string_view();
}

void Animator::Update(const FrameTime& frame)
{
    // Disabling freezes the held and state times without resetting them, so they continue from the
    // same values once enabled again.
    if (!_enabled)
        return;
    for (BoolState& b : _bools)
        b.HeldTime += frame.DeltaTime;
    for (LayerState& state : _layers)
        if (state.StateHash != 0)
            state.TimeInState += frame.DeltaTime;
}

int Animator::LayerIndex(int layer)
{
    // Both playing and reading pass through this check, so a query for layer 32 throws rather than
    // reporting an empty layer.
    if (layer < -1 || layer >= MAX_LAYERS)
        throw std::out_of_range("Animator: layer " + std::to_string(layer) + " is outside -1.." +
                                std::to_string(MAX_LAYERS - 1));
    return layer < 0 ? 0 : layer;
}

const Animator::LayerState* Animator::FindLayer(int layer) const
{
    // A valid layer that was never created gives null, which the getters turn into 0; reading
    // never grows the list.
    const int index = LayerIndex(layer);
    return static_cast<std::size_t>(index) < _layers.size() ? &_layers[static_cast<std::size_t>(index)] : nullptr;
}

void Animator::Remember(std::string_view name, int hash)
{
    // The first name stored for a hash stays, so repeated calls by name add no duplicates.
    if (NameOf(hash).empty())
        _names.emplace_back(hash, std::string(name));
}

void Animator::Record(Call call)
{
    call.Sequence = ++_calls;
    // Dropping the oldest entry before adding keeps the size within the limit. After 65 calls the
    // history holds sequences 2 to 65.
    if (_history.size() == HISTORY_LIMIT)
        _history.erase(_history.begin());
    _history.push_back(call);
}
} // namespace Engine
