#pragma once

#include <string_view>

namespace Engine
{
class Animator;
}

namespace Utils
{
// The animator flags and states every unit body shares.
class AnimatorExtensions
{
public:
    // The boolean parameter that makes a body walk; its id is hashed once.
    static constexpr std::string_view WALK = "walk";
    static int WalkId();

    static void Walk(Engine::Animator& animator);
    static void Idle(Engine::Animator& animator);
    // Plays a state on layer 0 from its start.
    static void Do(Engine::Animator& animator, int stateHash);
    static void Do(Engine::Animator& animator, std::string_view state);
};
} // namespace Utils
