#pragma once

#include "Engine/Behaviour.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class ComponentRegistry;

// A headless animator: boolean parameters and the state playing on each layer, with a short
// history of what it was asked, for tests and for the renderer to animate from.
class Animator : public Behaviour
{
public:
    static constexpr std::size_t HISTORY_LIMIT = 64;
    static constexpr int MAX_LAYERS = 32;

    struct Call
    {
        enum class Kind
        {
            SetBool,
            Play
        };
        Kind What = Kind::SetBool;
        int Id = 0; // parameter or state hash
        bool Value = false;
        int Layer = 0;
        float NormalizedTime = 0.0f;
        std::uint64_t Sequence = 0; // counts every call of this animator from 1
    };

    // The same name always gives the same id, on every run.
    static int StringToHash(std::string_view name);
    // Scene files: "enabled" (bool), "bools" ({"walk": false}), "defaultState" (playing on layer 0).
    static void Register(ComponentRegistry& registry);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Boolean parameters; one never set reads false.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    // Game seconds a parameter has held its value while enabled and active (from when it was
    // first set or last changed), so a walk cycle can start from its rest pose.
    float BoolHeldTime(std::string_view name) const { return BoolHeldTime(StringToHash(name)); }
    float BoolHeldTime(int id) const;

    // Plays a state on a layer from a normalized time (0: its start); layer -1 means layer 0.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
    // 0 when nothing was played on the layer.
    int CurrentStateHash(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    // Game seconds the layer has spent in its state while enabled and active.
    float TimeInState(int layer = 0) const;
    float StartNormalizedTime(int layer = 0) const;
    // The name behind a hash this animator was given by name; empty when it never was.
    std::string_view NameOf(int hash) const;

    // The last HISTORY_LIMIT calls, oldest first, and how many there were in all.
    const std::vector<Call>& History() const { return _history; }
    std::uint64_t CallCount() const { return _calls; }

    void Update(const FrameTime& frame) override;

private:
    struct BoolState
    {
        int Id = 0;
        bool Value = false;
        float HeldTime = 0.0f;
    };

    struct LayerState
    {
        int StateHash = 0;
        float StartNormalizedTime = 0.0f;
        float TimeInState = 0.0f;
    };

    static int LayerIndex(int layer);
    const LayerState* FindLayer(int layer) const;
    void Remember(std::string_view name, int hash);
    void Record(Call call);

    bool _enabled = true;
    std::vector<BoolState> _bools;
    std::vector<LayerState> _layers;
    std::vector<std::pair<int, std::string>> _names;
    std::vector<Call> _history;
    std::uint64_t _calls = 0;
};
} // namespace Engine
