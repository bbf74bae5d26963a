/*
 * Finds and caches the rectangles a floating label needs for its placement, keyed on the global
 * hierarchy version.
 */
#include "UI/LabelPlacement.h"

#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/RectTransform.h"

namespace UI
{
Engine::RectTransform* LabelPlacement::CanvasOf(const Engine::GameObject& label)
{
    const Engine::GameObject* ancestor = &label;
    // A label with fewer than three ancestors ends on null, and so has no canvas.
    for (int i = 0; i < 3 && ancestor != nullptr; ++i)
        ancestor = ancestor->Parent();
    return ancestor != nullptr ? ancestor->GetComponent<Engine::RectTransform>() : nullptr;
}

void LabelPlacement::Refresh(const Engine::GameObject& label)
{
    const std::uint64_t version = Engine::GameObject::HierarchyVersion();
    // The key holds no label, so one instance must serve one label. _found forces the first lookup
    // even at version 0.
    if (_found && version == _version)
        return;
    _rect = label.GetComponent<Engine::RectTransform>();
    _canvas = CanvasOf(label);
    _version = version;
    _found = true;
}

Engine::Camera* LabelPlacement::FindCamera(const Engine::GameObject& label)
{
    return label.GetScene().FindComponent<Engine::Camera>();
}
} // namespace UI
