/*
 * Turns 2D drawing calls into triangles and sends them to OpenGL in batches that share a texture.
 * The drawing methods choose a texture, then Quad, Fill or Triangle append transformed vertices to
 * one list, which Flush uploads and draws when the texture changes and at End. Plain colour is
 * marked by negative texture coordinates, so it joins the batch of whichever texture is current.
 * Depth testing is off, so later calls paint over earlier ones. Begin resets the list and the
 * counters, and End publishes those counters as the last frame's.
 */
#include "Engine/Backend/SpriteBatch.h"

#include "Engine/Backend/GpuFont.h"
#include "Engine/Backend/Image.h"
#include "Engine/Mathf.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Engine::Backend
{
namespace
{
// Maps pixels from the bottom-left to clip space: on a screen 800 wide, x = 200 becomes 200 / 800
// * 2 - 1 = -0.5.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main()
{
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    // Plain colour reads no texel: sampling is most of what a screen costs llvmpipe.
    if (vUv.x < 0.0)
        fragColor = vColor;
    else
        fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The texture used when the current one has no shapes of its own. SetShapes stores the regions on
// it, so UseShapes reads them the same way from this texture as from any other that carries them.
std::unique_ptr<Texture> ShapesTexture()
{
    Image image(ShapeSprites::WIDTH, ShapeSprites::HEIGHT);
    const ShapeRegions regions = ShapeSprites::Paint(image);
    auto texture = std::make_unique<Texture>(image, true);
    texture->SetShapes(regions);
    return texture;
}

// Texture coordinates that mean plain colour, without a texel.
constexpr ScreenRect FLAT{-1.0f, -1.0f, 0.0f, 0.0f};
// FLAT has no size, so LerpUv yields this same point for each corner. With u at -1 on all three
// corners it stays negative across the triangle, which is what the fragment shader tests.
constexpr Vector2 FLAT_POINT{-1.0f, -1.0f};

// Clamping keeps the cast in range, and the added 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 =
// 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }

Vector2 Lerp(ScreenRect r, Vector2 t) { return {r.X + r.Width * t.x, r.Y + r.Height * t.y}; }

// A texture rectangle is read with v growing down the picture; a screen rectangle grows up.
Vector2 LerpUv(ScreenRect uv, Vector2 t) { return {uv.X + uv.Width * t.x, uv.Y + uv.Height * (1.0f - t.y)}; }
} // namespace

SpriteBatch::SpriteBatch() : _shader(VERTEX_SHADER, FRAGMENT_SHADER, "sprites"), _shapes(ShapesTexture())
{
    _screen = _shader.Uniform("uScreen");
    _shader.Use();
    // glUniform1i writes to the program in use, hence Use first. The 0 matches GL_TEXTURE0 in
    // Flush.
    glUniform1i(_shader.Uniform("uTexture"), 0);

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_buffer);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has
    // to come before the attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, U)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Color)));
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch()
{
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void SpriteBatch::Begin(int width, int height)
{
    // The vertex shader divides by the screen size, so neither side may be 0.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _vertices.clear();
    _texture = nullptr;
    _transform = {};
    _drawCalls = 0;
    _triangles = 0;
    _covered = 0.0;
}

void SpriteBatch::End()
{
    // The last batch has to be drawn before the counters are copied, or its draw call would be
    // missing from them.
    Flush();
    _lastDrawCalls = _drawCalls;
    _lastTriangles = _triangles;
    _lastCovered = _covered;
}

void SpriteBatch::UseTexture(const Texture& texture)
{
    if (_texture != &texture)
    {
        // The waiting vertices hold coordinates into the old texture, so they are drawn before it
        // is replaced. Only the new texture's address is kept: it must stay alive until its batch
        // is flushed.
        Flush();
        _texture = &texture;
    }
}

const ShapeRegions& SpriteBatch::UseShapes()
{
    // A current texture that carries the shapes itself is kept, which saves a flush when shapes
    // and other drawing alternate on it.
    if (_texture == nullptr || !_texture->Shapes())
        UseTexture(*_shapes);
    return *_texture->Shapes();
}

void SpriteBatch::Triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, Color color)
{
    const std::uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}})
    {
        const Vector2 q = _transform.Apply(p);
        _vertices.push_back({q.x, q.y, uv.x, uv.y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
    // Taken after the three pushes, since growing the vector would leave an earlier pointer
    // dangling.
    const Vertex* corner = &_vertices[_vertices.size() - 3];
    // Half the cross product of two edges is the triangle's area, and the absolute value makes
    // winding irrelevant. It is measured after the transform: corners (0,0), (10,0) and (0,10) add
    // 50. Overlaps and parts beyond the screen are counted as well.
    _covered += 0.5 * std::abs(static_cast<double>((corner[1].X - corner[0].X) * (corner[2].Y - corner[0].Y) -
                                                   (corner[2].X - corner[0].X) * (corner[1].Y - corner[0].Y)));
    ++_triangles;
}

void SpriteBatch::Quad(ScreenRect rect, ScreenRect uv, Color color)
{
    const Vector2 p00{rect.X, rect.Y}, p10{rect.Right(), rect.Y}, p11{rect.Right(), rect.Top()},
        p01{rect.X, rect.Top()};
    const Vector2 u00 = LerpUv(uv, {0, 0}), u10 = LerpUv(uv, {1, 0}), u11 = LerpUv(uv, {1, 1}),
                  u01 = LerpUv(uv, {0, 1});
    Triangle(p00, p10, p11, u00, u10, u11, color);
    Triangle(p00, p11, p01, u00, u11, u01, color);
}

void SpriteBatch::UseAnyTexture()
{
    // Flush discards vertices when no texture is set, so plain colour needs one too, although it
    // is not sampled.
    if (_texture == nullptr)
        UseTexture(*_shapes);
}

void SpriteBatch::DrawRect(ScreenRect rect, Color color)
{
    UseAnyTexture();
    Quad(rect, FLAT, color);
}

void SpriteBatch::DrawTriangle(Vector2 a, Vector2 b, Vector2 c, Color color)
{
    UseAnyTexture();
    Triangle(a, b, c, FLAT_POINT, FLAT_POINT, FLAT_POINT, color);
}

void SpriteBatch::DrawShape(ScreenRect rect, ShapeKind shape, Color color)
{
    // A solid rectangle goes out as flat colour, which avoids both the sampling and a possible
    // change of texture.
    if (shape == ShapeKind::Solid)
    {
        DrawRect(rect, color);
        return;
    }
    const ShapeRegions& shapes = UseShapes();
    Quad(rect, shapes.Region(shape), color);
}

void SpriteBatch::DrawFilledShape(ScreenRect rect, ShapeKind shape, Color color, FillMethod method, FillOrigin origin,
                                  float amount, bool clockwise)
{
    if (shape == ShapeKind::Solid)
    {
        DrawFilled(rect, color, method, origin, amount, clockwise);
        return;
    }
    const ScreenRect uv = UseShapes().Region(shape);
    Fill(rect, uv, color, method, origin, amount, clockwise);
}

void SpriteBatch::DrawTexture(ScreenRect rect, const Texture& texture, ScreenRect uv, Color tint)
{
    UseTexture(texture);
    Quad(rect, uv, tint);
}

void SpriteBatch::DrawFilled(ScreenRect rect, Color color, FillMethod method, FillOrigin origin, float amount,
                             bool clockwise, const Texture* texture, ScreenRect uv)
{
    if (texture != nullptr)
        UseTexture(*texture);
    else
    {
        UseAnyTexture();
        // Without a texture the caller's coordinates have no meaning, and FLAT replaces them.
        uv = FLAT;
    }
    Fill(rect, uv, color, method, origin, amount, clockwise);
}

void SpriteBatch::DrawFilledCircle(Vector2 centre, float radius, Color color, FillMethod method, FillOrigin origin,
                                   float amount, bool clockwise)
{
    const ScreenRect uv = UseShapes().Disc;
    Fill({centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius}, uv, color, method, origin, amount,
         clockwise);
}

void SpriteBatch::Fill(ScreenRect rect, ScreenRect uv, Color color, FillMethod method, FillOrigin origin, float amount,
                       bool clockwise)
{
    const std::vector<Vector2> corners = FillGeometry::Build(method, origin, amount, clockwise);
    // Corners come in threes, as shares of the rectangle. The same share places a point on screen
    // and in the texture, so a partial fill cuts the picture off instead of squeezing it. An empty
    // list draws nothing.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        Triangle(Lerp(rect, corners[i]), Lerp(rect, corners[i + 1]), Lerp(rect, corners[i + 2]), LerpUv(uv, corners[i]),
                 LerpUv(uv, corners[i + 1]), LerpUv(uv, corners[i + 2]), color);
}

void SpriteBatch::DrawRoundedRect(ScreenRect rect, float radius, Color color)
{
    const ShapeRegions& shapes = UseShapes();
    // Beyond half the shorter side the corner pieces would overlap. A 100 by 20 rectangle limits
    // the radius to 10, which leaves the middle row without height.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(rect.Width, rect.Height));
    // Nine pieces: the disc's quarters at the corners, its middle texels stretched between them.
    const float xs[4] = {rect.X, rect.X + radius, rect.Right() - radius, rect.Right()};
    const float ys[4] = {rect.Y, rect.Y + radius, rect.Top() - radius, rect.Top()};
    const ScreenRect& d = shapes.Disc;
    // The two middle entries are equal, so the pieces between corners have no texture width and
    // repeat the disc's centre line.
    const float us[4] = {d.X, d.X + d.Width * 0.5f, d.X + d.Width * 0.5f, d.Right()};
    // Listed from the disc's bottom to its top, because v grows downwards while ys grows upwards.
    const float vs[4] = {d.Top(), d.Y + d.Height * 0.5f, d.Y + d.Height * 0.5f, d.Y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const ScreenRect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Skips rows and columns that have collapsed: with radius 0 only the middle piece is
            // left.
            if (piece.Width <= 0.0f || piece.Height <= 0.0f)
                continue;
            // Quad reads uv rectangles top-down; this one is given bottom (vs[row]) to top.
            // The middle is the disc's solid inside.
            const ScreenRect uv =
                row == 1 && column == 1
                    ? FLAT
                    : ScreenRect{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            Quad(piece, uv, color);
        }
}

void SpriteBatch::DrawCircle(Vector2 centre, float radius, Color color)
{
    const ShapeRegions& shapes = UseShapes();
    Quad({centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius}, shapes.Disc, color);
}

void SpriteBatch::DrawText(const GpuFont& font, std::string_view text, ScreenRect box, const TextStyle& style,
                           Color color)
{
    // All glyphs of the call share the font's texture, so no flush falls between them.
    UseTexture(font.GetTexture());
    for (const GlyphQuad& glyph : TextLayout::Layout(font.GetFont(), text, box, style).Glyphs)
        Quad(glyph.Rect, glyph.Uv, color);
}

void SpriteBatch::Flush()
{
    if (_vertices.empty() || _texture == nullptr)
    {
        _vertices.clear();
        return;
    }
    // State is set on each flush because other drawing may have changed it since. It is not
    // restored afterwards: blending stays on and depth testing off, so code drawing next must set
    // what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha accumulates as coverage, so a picture read back with alpha keeps solid text edges.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _shader.Use();
    glUniform2f(_screen, static_cast<float>(_width), static_cast<float>(_height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture->Id());
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // Replaces the buffer's whole storage, so the list may be any length and the driver need not
    // wait for an earlier draw that still reads the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    ++_drawCalls;
    _vertices.clear();
}
} // namespace Engine::Backend
