/*
 * Switches a body between walking and idling through one boolean parameter, and starts states by
 * hash or by name.
 */
#include "Utils/AnimatorExtensions.h"

#include "Engine/Animator.h"

namespace Utils
{
int AnimatorExtensions::WalkId()
{
    // Hashed on the first call and reused by Walk and Idle afterwards.
    static const int id = Engine::Animator::StringToHash(WALK);
    return id;
}

void AnimatorExtensions::Walk(Engine::Animator& animator) { animator.SetBool(WalkId(), true); }

void AnimatorExtensions::Idle(Engine::Animator& animator) { animator.SetBool(WalkId(), false); }

void AnimatorExtensions::Do(Engine::Animator& animator, int stateHash) { animator.Play(stateHash, 0, 0.0f); }

void AnimatorExtensions::Do(Engine::Animator& animator, std::string_view state) { animator.Play(state, 0, 0.0f); }
} // namespace Utils
