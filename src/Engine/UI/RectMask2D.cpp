/*
 * Cuts a clip rectangle down to what an object's enabled mask leaves visible of its children.
 */
#include "Engine/UI/RectMask2D.h"

#include "Engine/GameObject.h"

#include <algorithm>

namespace Engine
{
Rect RectMask2D::Intersect(const Rect& a, const Rect& b)
{
    const float left = std::max(a.XMin(), b.XMin());
    const float bottom = std::max(a.YMin(), b.YMin());
    const float right = std::min(a.XMax(), b.XMax());
    const float top = std::min(a.YMax(), b.YMax());
    // Touching edges count as no overlap: x ranges 0 to 10 and 10 to 20 give left 10 and right 10,
    // so the result is empty.
    if (right <= left || top <= bottom)
        return {a.x, a.y, 0.0f, 0.0f};
    return {left, bottom, right - left, top - bottom};
}

Rect RectMask2D::ClipFor(const GameObject& object, const Rect& screenRect, const Rect& clip)
{
    const auto* mask = object.GetComponent<RectMask2D>();
    return mask != nullptr && mask->Enabled() ? Intersect(clip, screenRect) : clip;
}
} // namespace Engine
