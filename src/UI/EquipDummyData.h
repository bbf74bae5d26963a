#pragma once

#include "Engine/Component.h"

namespace Engine
{
class ComponentRegistry;
class GameObject;
class Transform;
} // namespace Engine

namespace UI
{
// The figure the equipment screen previews the outfit on, with the camera that films it: where its
// hat and hand item hang, and its root, shown only while the screen is.
class EquipDummyData : public Engine::Component
{
public:
    // Scene files: "hatsRoot", "handsRoot" (transforms), "root" (an object).
    static void Register(Engine::ComponentRegistry& registry);

    Engine::Transform* HatsRoot = nullptr;
    Engine::Transform* HandsRoot = nullptr;
    Engine::GameObject* Root = nullptr;
};
} // namespace UI
