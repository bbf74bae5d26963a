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
out vec3 vNormal;
out vec3 vColor;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor.rgb;
}
)";

const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main()
{
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor * (uAmbient + uLightColor * diffuse), 1.0);
}
)";

constexpr GLuint INSTANCE_FIRST_ATTRIBUTE = 2;
constexpr GLsizei INSTANCE_STRIDE = sizeof(MeshInstance);

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Points the instance attributes at one batch's place in the instance buffer.
void BindInstances(std::size_t firstByte)
{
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

    glGenBuffers(1, &_instances);
    for (std::size_t i = 0; i < PRIMITIVE_TYPE_COUNT; ++i)
    {
        const MeshData data = PrimitiveMesh::Build(static_cast<PrimitiveType>(i));
        GpuMesh& mesh = _meshes[i];
        glGenVertexArrays(1, &mesh.VertexArray);
        glBindVertexArray(mesh.VertexArray);
        glGenBuffers(1, &mesh.Vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                     data.Vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Normal)));
        glGenBuffers(1, &mesh.Indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint16_t)),
                     data.Indices.data(), GL_STATIC_DRAW);
        mesh.IndexCount = static_cast<int>(data.Indices.size());

        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        for (GLuint location = INSTANCE_FIRST_ATTRIBUTE; location < INSTANCE_FIRST_ATTRIBUTE + 8; ++location)
        {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer()
{
    for (GpuMesh& mesh : _meshes)
    {
        glDeleteBuffers(1, &mesh.Vertices);
        glDeleteBuffers(1, &mesh.Indices);
        glDeleteVertexArrays(1, &mesh.VertexArray);
    }
    glDeleteBuffers(1, &_instances);
}

void SceneRenderer::BeginFrame(int width, int height, Color clear)
{
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    glViewport(0, 0, _width, _height);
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
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int x = static_cast<int>(area.X);
    const int y = static_cast<int>(area.Y);
    _width = std::max(static_cast<int>(area.Width), 1);
    _height = std::max(static_cast<int>(area.Height), 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, _width, _height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(x, y, _width, _height);
}

void SceneRenderer::Render(Camera& camera, std::span<const Scene* const> scenes)
{
    camera.SetPixelSize(_width, _height);
    _list.Clear();
    for (const Scene* scene : scenes)
        _list.Add(*scene, camera.CullingMask());
    _lastInstances = _list.InstanceCount();
    _lastDrawCalls = 0;
    _lastTriangles = 0;
    if (_lastInstances == 0)
        return;

    // Every batch goes into one buffer, orphaned each frame so the driver never waits on it.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const std::size_t bytes = _lastInstances * sizeof(MeshInstance);
    if (bytes > _instanceCapacity)
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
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
    const Vector3 direction = _light.Direction.Normalized();
    glUniform3f(_lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(_lightColor, _light.LightColor.r, _light.LightColor.g, _light.LightColor.b);
    glUniform3f(_ambient, _light.Ambient.r, _light.Ambient.g, _light.Ambient.b);

    std::size_t offset = 0;
    for (std::size_t shape = 0; shape < PRIMITIVE_TYPE_COUNT; ++shape)
        for (bool mirrored : {false, true})
        {
            const auto& batch = _list.Batch(static_cast<PrimitiveType>(shape), mirrored);
            if (batch.empty())
                continue;
            const std::size_t batchBytes = batch.size() * sizeof(MeshInstance);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(batchBytes),
                            batch.data());
            const GpuMesh& mesh = _meshes[shape];
            glBindVertexArray(mesh.VertexArray);
            BindInstances(offset);
            // The world is left-handed (z forward) and the camera's flip into OpenGL's view space
            // mirrors it, so outward triangles reach the screen clockwise; a mirrored matrix
            // turns them back.
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(batch.size()));
            ++_lastDrawCalls;
            _lastTriangles += static_cast<std::size_t>(mesh.IndexCount / 3) * batch.size();
            offset += batchBytes;
        }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}
} // namespace Engine::Backend
