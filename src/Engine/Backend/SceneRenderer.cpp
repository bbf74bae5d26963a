/*
 * Draws the primitive shapes of a set of scenes with one shader and instancing. The constructor
 * uploads a mesh for each shape and a coarser one for the round shapes. BeginFrame clears the
 * target and stores the size that Render reads, so it has to come first in a frame. Render
 * collects the instances in batches by shape and mirroring, splits the round ones by their size on
 * screen, and has DrawBatch append each group to one shared buffer and draw it. Construction,
 * drawing and destruction all need the OpenGL context to be current.
 */
#include "Engine/Backend/SceneRenderer.h"

#include "Engine/Backend/PrimitiveMesh.h"
#include "Engine/Camera.h"
#include "Engine/Scene.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace Engine::Backend
{
namespace
{
// Lit per corner: the shapes are low-poly and mostly flat-faced, so a face's corners share its
// normal and the light is the same as per pixel, while llvmpipe's rasterizers, which cost most of
// a frame, only pass a colour along.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vColor = aColor.rgb * (uAmbient + uLightColor * diffuse);
}
)";

// The output is opaque whatever the instance's colour says: the vertex shader passes on only its
// rgb.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vColor, 1.0);
}
)";

// Locations 0 and 1 are the mesh's own position and normal. An instance takes 2 to 9: four model
// columns, three normal columns and the colour, which must match the layout in the vertex shader.
constexpr GLuint INSTANCE_FIRST_ATTRIBUTE = 2;
constexpr GLsizei INSTANCE_STRIDE = sizeof(MeshInstance);

// While a buffer is bound, OpenGL reads the pointer argument as a byte offset into it.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Points the instance attributes at one batch's place in the instance buffer.
void BindInstances(std::size_t firstByte)
{
    // The calls below record the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so
    // _instances and the mesh's vertex array must both be bound by now. A matrix takes one
    // location per column.
    GLuint location = INSTANCE_FIRST_ATTRIBUTE;
    for (int column = 0; column < 4; ++column, ++location)
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              Offset(firstByte + offsetof(MeshInstance, Model) + sizeof(float) * 4 * column));
    for (int column = 0; column < 3; ++column, ++location)
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              Offset(firstByte + offsetof(MeshInstance, Normal) + sizeof(float) * 3 * column));
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                          Offset(firstByte + offsetof(MeshInstance, Color)));
}
} // namespace

SceneRenderer::SceneRenderer() : _shader(VERTEX_SHADER, FRAGMENT_SHADER, "scene")
{
    _viewProjection = _shader.Uniform("uViewProjection");
    _lightDirection = _shader.Uniform("uLightDirection");
    _lightColor = _shader.Uniform("uLightColor");
    _ambient = _shader.Uniform("uAmbient");

    // Made before the meshes, because Upload binds it.
    glGenBuffers(1, &_instances);
    for (std::size_t i = 0; i < PRIMITIVE_TYPE_COUNT; ++i)
    {
        const auto type = static_cast<PrimitiveType>(i);
        _meshes[i] = Upload(PrimitiveMesh::Build(type));
        // Flat shapes get an empty entry, since Render draws them from _meshes at any size.
        _coarseMeshes[i] =
            IsRound(type)
                ? Upload(PrimitiveMesh::Build(type, PrimitiveMesh::COARSE_SEGMENTS, PrimitiveMesh::COARSE_RINGS))
                : GpuMesh{};
    }
    // Keeps later element buffer bindings from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

// These are the shapes whose triangle count depends on the segments given to PrimitiveMesh::Build;
// for the others a coarse mesh would be the same mesh.
bool SceneRenderer::IsRound(PrimitiveType type)
{
    return type == PrimitiveType::Cylinder || type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
           type == PrimitiveType::Cone;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) const
{
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.VertexArray);
    glBindVertexArray(mesh.VertexArray);
    glGenBuffers(1, &mesh.Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // This also records the vertex buffer bound now, so binding _instances further down leaves
    // attributes 0 and 1 on the mesh's data.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Normal)));
    glGenBuffers(1, &mesh.Indices);
    // The vertex array remembers this binding, which is why DrawBatch binds no index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint16_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    mesh.IndexCount = static_cast<int>(data.Indices.size());

    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    for (GLuint location = INSTANCE_FIRST_ATTRIBUTE; location < INSTANCE_FIRST_ATTRIBUTE + 8; ++location)
    {
        glEnableVertexAttribArray(location);
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        // Where it reads from is left to BindInstances, as that differs for each batch.
        glVertexAttribDivisor(location, 1);
    }
    return mesh;
}

SceneRenderer::~SceneRenderer()
{
    for (GpuMesh& mesh : _meshes)
    {
        glDeleteBuffers(1, &mesh.Vertices);
        glDeleteBuffers(1, &mesh.Indices);
        glDeleteVertexArrays(1, &mesh.VertexArray);
    }
    for (GpuMesh& mesh : _coarseMeshes)
    {
        glDeleteBuffers(1, &mesh.Vertices);
        glDeleteBuffers(1, &mesh.Indices);
        glDeleteVertexArrays(1, &mesh.VertexArray);
    }
    glDeleteBuffers(1, &_instances);
}

float SceneRenderer::PixelSize(const MeshInstance& instance, const Matrix4x4& viewProjection, float pixelsPerUnit)
{
    const auto& m = instance.Model;
    // The unit shape fills -0.5..0.5: its longest axis is the size of its longest side.
    const float across = std::max({Vector3{m[0], m[1], m[2]}.Magnitude(), Vector3{m[4], m[5], m[6]}.Magnitude(),
                                   Vector3{m[8], m[9], m[10]}.Magnitude()});
    // The clip-space w of the instance's centre, from the matrix's bottom row; in a perspective
    // view it grows with the distance. A shape 1 unit across at 800 pixels per unit and w = 50 is
    // 800 / 50 = 16 pixels.
    const float w = viewProjection(3, 0) * m[12] + viewProjection(3, 1) * m[13] + viewProjection(3, 2) * m[14] +
                    viewProjection(3, 3);
    // A centre level with or behind the camera has no size on screen; 0 avoids dividing by zero or
    // returning a negative size.
    return w > 0.0f ? across * pixelsPerUnit / w : 0.0f;
}

// Returns the byte where the next batch starts. Render must have bound _instances and given it
// enough room; binding a vertex array does not disturb the GL_ARRAY_BUFFER binding that the upload
// uses.
std::size_t SceneRenderer::DrawBatch(const GpuMesh& mesh, const std::vector<MeshInstance>& instances, bool mirrored,
                                     std::size_t offset)
{
    // Either half of a split round batch may be empty; it then costs no draw call and takes no
    // room.
    if (instances.empty())
        return offset;
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), instances.data());
    glBindVertexArray(mesh.VertexArray);
    // The instanced draw used here takes no first instance, so the attributes are moved to the
    // batch instead.
    BindInstances(offset);
    // The world is left-handed (z forward) and the camera's flip into OpenGL's view space
    // mirrors it, so outward triangles reach the screen clockwise; a mirrored matrix turns them
    // back.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++_lastDrawCalls;
    _lastTriangles += static_cast<std::size_t>(mesh.IndexCount / 3) * instances.size();
    return offset + bytes;
}

void SceneRenderer::BeginFrame(int width, int height, Color clear)
{
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    glViewport(0, 0, _width, _height);
    // glClear obeys the depth mask: with depth writes off, the last frame's depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::BeginFrame(int drawableWidth, int drawableHeight, ScreenRect area, Color clear, Color bars)
{
    const bool whole = area.X <= 0.0f && area.Y <= 0.0f && area.Width >= static_cast<float>(drawableWidth) &&
                       area.Height >= static_cast<float>(drawableHeight);
    if (whole)
    {
        BeginFrame(drawableWidth, drawableHeight, clear);
        return;
    }
    glViewport(0, 0, std::max(drawableWidth, 1), std::max(drawableHeight, 1));
    glDepthMask(GL_TRUE);
    glClearColor(bars.r, bars.g, bars.b, 1.0f);
    // Depth is cleared here for the whole drawable, so the second clear needs only the colour.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int x = static_cast<int>(area.X);
    const int y = static_cast<int>(area.Y);
    _width = std::max(static_cast<int>(area.Width), 1);
    _height = std::max(static_cast<int>(area.Height), 1);
    // glClear ignores the viewport but obeys the scissor, which keeps the second colour inside the
    // play area. The test goes off again so that later clears and draws are not cut.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, _width, _height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Clip space now maps onto the play area alone, and _width and _height hold the area's size,
    // not the drawable's, for Render to pass to the camera.
    glViewport(x, y, _width, _height);
}

void SceneRenderer::Render(Camera& camera, std::span<const Scene* const> scenes)
{
    // Comes before the projection matrix is read below, so the camera knows this frame's size by
    // then.
    camera.SetPixelSize(_width, _height);
    _list.Clear();
    for (const Scene* scene : scenes)
        _list.Add(*scene, camera.CullingMask());
    _lastInstances = _list.InstanceCount();
    // Reset ahead of the early return, so an empty frame does not report the previous frame's
    // counts.
    _lastDrawCalls = 0;
    _lastTriangles = 0;
    if (_lastInstances == 0)
        return;

    // Every batch goes into one buffer, orphaned each frame so the driver never waits on it.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const std::size_t bytes = _lastInstances * sizeof(MeshInstance);
    // Grows to at least double and never shrinks: with room for 100000 bytes, a need of 120000
    // makes it 200000, and a need of 250000 makes it 250000.
    if (bytes > _instanceCapacity)
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    // The null pointer asks for fresh storage with no contents yet; DrawBatch fills it piece by
    // piece. Splitting a batch puts each instance in just one half, so it needs no extra room.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    _shader.Use();
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.M.data());
    // Direction is the way the light travels: the shader negates it before comparing it with the
    // normal, and relies on its length being 1.
    const Vector3 direction = _light.Direction.Normalized();
    glUniform3f(_lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(_lightColor, _light.LightColor.r, _light.LightColor.g, _light.LightColor.b);
    glUniform3f(_ambient, _light.Ambient.r, _light.Ambient.g, _light.Ambient.b);

    // Pixels per world unit at a point whose clip-space w is 1, along the screen's wider-scaled
    // axis: an instance's size on screen, over its w, says which of its meshes draws it.
    const float pixelsPerUnit =
        std::max(0.5f * static_cast<float>(_width) *
                     Vector3{viewProjection(0, 0), viewProjection(0, 1), viewProjection(0, 2)}.Magnitude(),
                 0.5f * static_cast<float>(_height) *
                     Vector3{viewProjection(1, 0), viewProjection(1, 1), viewProjection(1, 2)}.Magnitude());
    std::size_t offset = 0;
    for (std::size_t shape = 0; shape < PRIMITIVE_TYPE_COUNT; ++shape)
        for (bool mirrored : {false, true})
        {
            // Mirrored instances have a batch of their own because the front face is set per draw
            // call, not per instance.
            const auto& batch = _list.Batch(static_cast<PrimitiveType>(shape), mirrored);
            if (batch.empty())
                continue;
            if (!IsRound(static_cast<PrimitiveType>(shape)))
            {
                offset = DrawBatch(_meshes[shape], batch, mirrored, offset);
                continue;
            }
            // Clearing keeps the vectors' storage for the next shape and frame.
            _fine.clear();
            _coarse.clear();
            for (const MeshInstance& instance : batch)
                (PixelSize(instance, viewProjection, pixelsPerUnit) < COARSE_BELOW_PIXELS ? _coarse : _fine)
                    .push_back(instance);
            offset = DrawBatch(_meshes[shape], _fine, mirrored, offset);
            offset = DrawBatch(_coarseMeshes[shape], _coarse, mirrored, offset);
        }
    // The vertex array, winding and culling go back to OpenGL's defaults; the depth test and the
    // shader stay as set above.
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}
} // namespace Engine::Backend
