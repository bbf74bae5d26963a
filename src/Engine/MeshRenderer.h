#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/Matrix4x4.h"
#include "Engine/PrimitiveType.h"
#include "Engine/Vector3.h"

namespace Engine
{
// What to draw for an object: one primitive shape in one opaque colour, stretched to a size and
// moved by an offset in the object's local space. Models are objects with several of these.
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(PrimitiveType shape, Color color, Vector3 size = Vector3::One(), Vector3 offset = Vector3::Zero())
        : _shape(shape), _color(color), _size(size), _offset(offset)
    {
    }

    PrimitiveType Shape() const { return _shape; }
    void SetShape(PrimitiveType shape) { _shape = shape; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // The shape's extent along each local axis, and where its centre sits.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }

    // A hidden renderer draws nothing while its object stays active.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

    // From the shape's unit box to the object's local space: the offset after the size.
    Matrix4x4 ShapeToLocalMatrix() const;

private:
    PrimitiveType _shape = PrimitiveType::Box;
    Color _color = Color::White();
    Vector3 _size = Vector3::One();
    Vector3 _offset = Vector3::Zero();
    bool _visible = true;
};
} // namespace Engine
