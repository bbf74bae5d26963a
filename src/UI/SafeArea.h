#pragma once

#include "Engine/Component.h"

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// Shrinks a screen rectangle stretched over its parent by the height that a notch or rounded
// corners cover, once, when it is created.
class SafeArea : public Engine::Component
{
public:
    // Scene files: no parameters.
    static void Register(Engine::ComponentRegistry& registry);

    // Sets the size delta to (0, -unsafe height), the pixels converted into the parent's units.
    void Apply();

protected:
    void Awake() override { Apply(); }
};
} // namespace UI
