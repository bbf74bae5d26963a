#pragma once

#include "Engine/Backend/ScreenRect.h"

#include "Engine/Backend/DrawList.h"
#include "Engine/Backend/PrimitiveMesh.h"
#include "Engine/Backend/Shader.h"
#include "Engine/Color.h"
#include "Engine/Vector3.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace Engine
{
class Camera;
class Scene;
} // namespace Engine

namespace Engine::Backend
{
// A sun and the sky's fill: the shop's only lighting.
struct DirectionalLight
{
    Vector3 Direction{-0.33f, -0.77f, 0.55f}; // the way the light travels
    Color LightColor{0.62f, 0.60f, 0.56f};
    Color Ambient{0.48f, 0.49f, 0.52f};
};

// Draws the MeshRenderers of scenes through a camera: lit, depth tested, one instanced draw per
// shape (and per mirrored shape). Needs a current OpenGL context.
class SceneRenderer
{
public:
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    void SetLight(const DirectionalLight& light) { _light = light; }
    const DirectionalLight& Light() const { return _light; }

    // Starts a frame at the drawable's size: clears colour and depth.
    void BeginFrame(int width, int height, Color clear);
    // Starts a frame drawn into the play area of a larger drawable: the window is cleared with
    // the bars' colour, the area with its own, and what follows is drawn in the area alone (its
    // size is the frame's size for Render and for 2D drawing).
    void BeginFrame(int drawableWidth, int drawableHeight, ScreenRect area, Color clear, Color bars);
    // Draws the scenes through the camera over the whole frame. The camera is told the frame's
    // size first, so its matrices and its screen conversions match what is drawn.
    void Render(Camera& camera, std::span<const Scene* const> scenes);

    // What the last Render drew.
    std::size_t LastInstanceCount() const { return _lastInstances; }
    std::size_t LastDrawCalls() const { return _lastDrawCalls; }
    // Triangles handed to the driver (before it clips and culls): llvmpipe's main cost per shape.
    std::size_t LastTriangleCount() const { return _lastTriangles; }

private:
    struct GpuMesh
    {
        unsigned int VertexArray = 0;
        unsigned int Vertices = 0;
        unsigned int Indices = 0;
        int IndexCount = 0;
    };

    // Round shapes drawn smaller than this across take the coarse meshes.
    static constexpr float COARSE_BELOW_PIXELS = 16.0f;

    static bool IsRound(PrimitiveType type);
    GpuMesh Upload(const MeshData& data) const;
    // How many pixels an instance spans on screen at most.
    static float PixelSize(const MeshInstance& instance, const Matrix4x4& viewProjection, float pixelsPerUnit);
    // Draws the instances after those already in the instance buffer; returns where the next go.
    std::size_t DrawBatch(const GpuMesh& mesh, const std::vector<MeshInstance>& instances, bool mirrored,
                          std::size_t offset);

    Shader _shader;
    std::array<GpuMesh, PRIMITIVE_TYPE_COUNT> _meshes{};
    std::array<GpuMesh, PRIMITIVE_TYPE_COUNT> _coarseMeshes{};
    std::vector<MeshInstance> _fine;
    std::vector<MeshInstance> _coarse;
    unsigned int _instances = 0;
    std::size_t _instanceCapacity = 0;
    DrawList _list;
    DirectionalLight _light;
    int _width = 1;
    int _height = 1;
    std::size_t _lastInstances = 0;
    std::size_t _lastDrawCalls = 0;
    std::size_t _lastTriangles = 0;
    int _viewProjection = -1;
    int _lightDirection = -1;
    int _lightColor = -1;
    int _ambient = -1;
};
} // namespace Engine::Backend
