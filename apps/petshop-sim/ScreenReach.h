#pragma once

#include "Engine/Vector2.h"

#include <optional>

namespace Engine
{
class Component;
}

namespace Sim
{
// The centre of a screen part, when a finger there would reach it: the part is shown and nothing lies over it (the
// loading screen fading out, an advertisement, a popup).
std::optional<Engine::Vector2> ReachablePoint(const Engine::Component* part);
} // namespace Sim
