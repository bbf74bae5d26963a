#pragma once

#include "Engine/Backend/IconLibrary.h"
#include "Engine/Backend/ScreenRect.h"
#include "Engine/Backend/Texture.h"
#include "Engine/Backend/VectorIcon.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Backend
{
class CanvasDrawList;
class GpuFont;
class SpriteBatch;
class ViewTargets;

// Draws a frame's screen elements through the sprite batch. A sprite is the PNG picture of its
// name in the sprite folder when there is one, else its vector picture (NAME.json there), else
// the plain shape its name stands for ("circle", "rounded", "ring", "star"), else, for a name
// under "icons/", the missing-icon placeholder, else (and when it has no name) a plain rectangle.
// Texts are drawn in one font. Needs a current OpenGL context.
class CanvasRenderer
{
public:
    // The corners of a "rounded" sprite, in canvas units.
    static constexpr float ROUNDED_RADIUS = 32.0f;

    enum class Shape
    {
        Rectangle,
        Rounded,
        Circle,
        Ring,
        Star
    };
    // The plain shape a sprite name stands for: a rectangle for any name that is none of the others.
    static Shape ShapeFor(std::string_view sprite);

    // What Draw paints for a sprite name, found the way Draw finds it; needs no OpenGL.
    enum class Look
    {
        Picture, // NAME.png
        Drawing, // NAME.json
        Shape,   // a plain shape name other than the rectangle
        Placeholder,
        Plain // a plain rectangle: the name has no art
    };
    static Look LookFor(std::string_view sprite, const std::filesystem::path& spriteFolder, IconLibrary& drawings);

    // The font must outlive the renderer.
    CanvasRenderer(std::filesystem::path spriteFolder, const GpuFont& font);
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;
    ~CanvasRenderer();

    void Draw(SpriteBatch& batch, const CanvasDrawList& list);
    // Where camera views find their pictures; without, they draw nothing.
    void SetViewTargets(const ViewTargets* views) { _views = views; }
    // Paints a vector picture over the rectangle, its colours times the tint.
    void DrawIcon(SpriteBatch& batch, const VectorIcon& icon, ScreenRect rect, Color tint);

private:
    // The sprite's picture, loaded on first use; none (looked for once) when there is no file.
    const Texture* FindTexture(std::string_view sprite);

    std::filesystem::path _folder;
    const GpuFont& _font;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> _textures;
    IconLibrary _icons;
    const ViewTargets* _views = nullptr;
    std::vector<IconShape> _iconShapes;
};
} // namespace Engine::Backend
