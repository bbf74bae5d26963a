#pragma once

#include "Core/Level/TimedFigureView.h"

namespace Engine
{
class ComponentRegistry;
}

namespace Core::Level
{
// The loot-box gift on the floor: a chest that offers a loot box when tapped.
class LootBoxesGiftView final : public TimedFigureView
{
public:
    // Scene files: "body" (object), "smoke" (particle effect), "timer" (optional, a countdown on the
    // level's screen).
    static void Register(Engine::ComponentRegistry& registry);
};
} // namespace Core::Level
