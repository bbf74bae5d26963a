/*
 * Finds the rectangle of a graphic's object and combines the graphic's own conditions for being
 * hit.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine
{
RectTransform* Graphic::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

bool Graphic::IsRaycastable() const { return _enabled && _raycastTarget && IsActiveAndEnabled(); }
} // namespace Engine
