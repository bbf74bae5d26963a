/*
 * Builds the matrix anew on each call, with no rotation.
 */
#include "Engine/MeshRenderer.h"

namespace Engine
{
Matrix4x4 MeshRenderer::ShapeToLocalMatrix() const { return Matrix4x4::TRS(_offset, Quaternion::Identity(), _size); }
} // namespace Engine
