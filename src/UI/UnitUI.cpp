/*
 * Keeps a label over its unit. Awake refreshes the placement and looks for a camera, OnSpawn
 * stores the unit and hides the label, and Update hands both rectangles, the camera and the offset
 * to Follow. Until all four pointers are set, Update moves nothing.
 */
#include "UI/UnitUI.h"

#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "UI/LabelPlacement.h"
#include "Utils/RectTransformExtension.h"

namespace UI
{
void UnitUI::ReadFields(UnitUI& label, Engine::ComponentParams& params)
{
    label._offset = params.Get<Engine::Vector2>("offset", label._offset);
}

void UnitUI::Awake()
{
    _placement.Refresh(Owner());
    // A camera given through SetCamera before this point is kept.
    if (_cam == nullptr)
        _cam = LabelPlacement::FindCamera(Owner());
}

void UnitUI::OnSpawn(Engine::Transform& unitView)
{
    _unitView = &unitView;
    Hide();
}

void UnitUI::Show() { Owner().SetActive(true); }

void UnitUI::Hide() { Owner().SetActive(false); }

bool UnitUI::IsShown() const { return Owner().ActiveSelf(); }

void UnitUI::Update(const Engine::FrameTime& /*frame*/)
{
    // Refreshed first, since the two pointers below are read from it.
    _placement.Refresh(Owner());
    Engine::RectTransform* rect = _placement.Rect();
    Engine::RectTransform* canvas = _placement.Canvas();
    if (_unitView != nullptr && rect != nullptr && canvas != nullptr && _cam != nullptr)
        Utils::RectTransformExtension::Follow(*rect, *_unitView, *canvas, *_cam, _offset);
}
} // namespace UI
