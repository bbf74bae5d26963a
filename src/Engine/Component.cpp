/*
 * Answers through the owning object; the active check allows for a missing owner, while
 * GetTransform needs one.
 */
#include "Engine/Component.h"

#include "Engine/GameObject.h"

namespace Engine
{
Transform& Component::GetTransform() const { return _owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return _owner != nullptr && _owner->ActiveInHierarchy(); }
} // namespace Engine
