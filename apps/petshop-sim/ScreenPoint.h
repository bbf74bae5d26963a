#pragma once

#include "Engine/Vector2.h"

#include <optional>

namespace Engine
{
class Component;
class GameObject;
} // namespace Engine

namespace Sim
{
// Where a finger would reach a part of the screens.
class ScreenPoint
{
public:
    // The centre of a part, when a finger there would reach it: the part is shown and nothing lies
    // over it (the loading screen fading out, an advertisement, a popup above).
    static std::optional<Engine::Vector2> Reachable(const Engine::Component* part);
    // Whether the object is the root or lies below it.
    static bool IsWithin(const Engine::GameObject* object, const Engine::GameObject& root);
};
} // namespace Sim
