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
    for (int i = 0; i < 3 && ancestor != nullptr; ++i)
        ancestor = ancestor->Parent();
    return ancestor != nullptr ? ancestor->GetComponent<Engine::RectTransform>() : nullptr;
}

Engine::Camera* LabelPlacement::FindCamera(const Engine::GameObject& label)
{
    return label.GetScene().FindComponent<Engine::Camera>();
}
} // namespace UI
