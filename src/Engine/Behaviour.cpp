/*
 * Keeps a behaviour registered with its scene between enable and disable; the flag makes repeated
 * calls harmless.
 */
#include "Engine/Behaviour.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

namespace Engine
{
Behaviour::~Behaviour()
{
    // The owner and its scene must still exist here.
    if (_registered)
        Owner().GetScene().UnregisterBehaviour(*this);
}

void Behaviour::OnEnable()
{
    if (!_registered)
    {
        Owner().GetScene().RegisterBehaviour(*this);
        _registered = true;
    }
}

void Behaviour::OnDisable()
{
    if (_registered)
    {
        Owner().GetScene().UnregisterBehaviour(*this);
        _registered = false;
    }
}

void Behaviour::OnDestroy() { OnDisable(); }
} // namespace Engine
