#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"
#include "UI/LabelPlacement.h"

namespace Engine
{
class Camera;
class ComponentParams;
class RectTransform;
class Transform;
} // namespace Engine

namespace UI
{
// A screen label that hangs over a unit of the store (a customer or a cashier) and follows it
// every frame while it is shown. It sits three levels below the canvas rectangle.
class UnitUI : public Engine::Behaviour
{
public:
    // Pools hand the label out hidden, over the unit it is given.
    void OnSpawn(Engine::Transform& unitView);

    void Show();
    void Hide();
    bool IsShown() const;

    Engine::Vector2 Offset() const { return _offset; }
    void SetOffset(Engine::Vector2 offset) { _offset = offset; }
    Engine::Transform* UnitView() const { return _unitView; }
    // The main camera; found in the label's scene when it is created unless set.
    void SetCamera(Engine::Camera* camera) { _cam = camera; }

    void Update(const Engine::FrameTime& frame) override;

protected:
    void Awake() override;
    // "offset", for every kind of label.
    static void ReadFields(UnitUI& label, Engine::ComponentParams& params);

private:
    Engine::Vector2 _offset;
    Engine::Transform* _unitView = nullptr;
    Engine::Camera* _cam = nullptr;
    LabelPlacement _placement;
};
} // namespace UI
