#pragma once

#include "Engine/Backend/Affine2D.h"
#include "Engine/Backend/FillGeometry.h"
#include "Engine/Backend/ScreenRect.h"
#include "Engine/Backend/Shader.h"
#include "Engine/Backend/TextLayout.h"
#include "Engine/Backend/Texture.h"
#include "Engine/Color.h"
#include "Engine/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Backend
{
class GpuFont;

// The 2D layer over the 3D frame: screen elements drawn in call order, in pixels from the
// bottom-left, blended by their alpha. Calls between Begin and End are gathered and drawn in as
// few draws as their textures allow (text and plain shapes share a font's atlas). Needs a
// current OpenGL context.
class SpriteBatch
{
public:
    SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
    ~SpriteBatch();

    void Begin(int width, int height);
    void End();

    // Applies to every later draw until changed (a moved, turned or scaled element).
    void SetTransform(const Affine2D& transform) { _transform = transform; }
    const Affine2D& Transform() const { return _transform; }

    void DrawRect(ScreenRect rect, Color color);
    // A plain shape stretched over the rectangle, whole or partly filled.
    void DrawShape(ScreenRect rect, ShapeKind shape, Color color);
    void DrawFilledShape(ScreenRect rect, ShapeKind shape, Color color, FillMethod method, FillOrigin origin,
                         float amount, bool clockwise = true);
    void DrawTexture(ScreenRect rect, const Texture& texture, ScreenRect uv = {0.0f, 0.0f, 1.0f, 1.0f},
                     Color tint = Color::White());
    // Part of a rectangle or picture, as bars and clock sweeps show progress; a null texture
    // fills with plain colour.
    void DrawFilled(ScreenRect rect, Color color, FillMethod method, FillOrigin origin, float amount,
                    bool clockwise = true, const Texture* texture = nullptr, ScreenRect uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Part of a disc: a round clock sweep or a round gauge.
    void DrawFilledCircle(Vector2 centre, float radius, Color color, FillMethod method, FillOrigin origin, float amount,
                          bool clockwise = true);
    // Corners rounded with the radius (at most half the shorter side).
    void DrawRoundedRect(ScreenRect rect, float radius, Color color);
    void DrawCircle(Vector2 centre, float radius, Color color);
    void DrawTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    void DrawText(const GpuFont& font, std::string_view text, ScreenRect box, const TextStyle& style, Color color);

    // What the last End drew: draws, triangles, and the pixels they cover counted once per layer
    // (over the frame's area, the overdraw the rasterizer blends).
    std::size_t LastDrawCalls() const { return _lastDrawCalls; }
    std::size_t LastTriangleCount() const { return _lastTriangles; }
    double LastCoveredPixels() const { return _lastCovered; }

private:
    struct Vertex
    {
        float X;
        float Y;
        float U;
        float V;
        std::uint8_t Color[4];
    };

    void UseTexture(const Texture& texture);
    // Plain colour draws with whatever texture is bound, so it never breaks a batch.
    void UseAnyTexture();
    // The texture plain shapes come from: the bound one when it carries the shape sprites.
    const ShapeRegions& UseShapes();
    void Quad(ScreenRect rect, ScreenRect uv, Color color);
    void Fill(ScreenRect rect, ScreenRect uv, Color color, FillMethod method, FillOrigin origin, float amount,
              bool clockwise);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, Color color);
    void Flush();

    Shader _shader;
    std::unique_ptr<Texture> _shapes;
    unsigned int _vertexArray = 0;
    unsigned int _buffer = 0;
    int _screen = -1;
    std::vector<Vertex> _vertices;
    const Texture* _texture = nullptr;
    Affine2D _transform;
    int _width = 1;
    int _height = 1;
    std::size_t _drawCalls = 0;
    std::size_t _lastDrawCalls = 0;
    std::size_t _triangles = 0;
    std::size_t _lastTriangles = 0;
    double _covered = 0.0;
    double _lastCovered = 0.0;
};
} // namespace Engine::Backend
