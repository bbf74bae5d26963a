#pragma once

#include "Engine/Backend/Texture.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{
class CameraView;
class Scene;
} // namespace Engine

namespace Engine::Backend
{
class CanvasDrawList;
class SceneRenderer;

// The pictures of the screen's camera views: before the screens are drawn, each view's camera
// draws its scene (the layers of its culling mask) into a texture the size of the view's
// rectangle in pixels, which the canvas renderer then paints in the view's place, so whatever is
// drawn over the view (a popup above it) stays on top. Needs a current OpenGL context.
class ViewTargets
{
public:
    ViewTargets() = default;
    ViewTargets(const ViewTargets&) = delete;
    ViewTargets& operator=(const ViewTargets&) = delete;
    ~ViewTargets();

    // Draws every camera view of the list; the frame's viewport is left for the caller to set.
    void Render(const CanvasDrawList& list, SceneRenderer& renderer);
    // The picture of a view drawn by the last Render; none for a view it did not draw.
    const Texture* Find(const CameraView& view) const;

private:
    struct Target
    {
        std::unique_ptr<Texture> Color;
        unsigned int Framebuffer = 0;
        unsigned int Depth = 0;
        bool Drawn = false;
    };

    Target& TargetOf(const CameraView& view, int width, int height);
    static void Release(Target& target);

    std::map<const CameraView*, Target> _targets;
    std::vector<const Scene*> _scene;
};
} // namespace Engine::Backend
