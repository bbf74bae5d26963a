#pragma once

#include "Engine/Backend/EffectParticles.h"
#include "Engine/Backend/FillGeometry.h"
#include "Engine/Backend/ScreenRect.h"
#include "Engine/Backend/TextLayout.h"
#include "Engine/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <string_view>
#include <vector>

namespace Engine
{
class CameraView;
class Canvas;
class GameObject;
class Graphic;
class ParticleEffect;
} // namespace Engine

namespace Engine::Backend
{
// One screen element to draw, with what the model says about it worked out: where it is in
// pixels, its final colour, and its picture or its text.
struct CanvasDrawItem
{
    enum class Kind
    {
        Picture,
        Label
    };

    Kind What = Kind::Picture;
    const Graphic* Source = nullptr;
    // Set instead of Source for a particle of a playing effect.
    const ParticleEffect* Effect = nullptr;
    ScreenRect Rect;
    // The graphic's colour times its tint, its alpha times that of the fade groups above.
    Color Tint;
    // Pixels per canvas unit where the element is: the canvas's scale times the rectangles' scales.
    float Scale = 1.0f;

    // A picture: its sprite's name, and how much of it a filled picture shows.
    std::string_view Sprite;
    bool Filled = false;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    float Amount = 1.0f;
    bool Clockwise = true;
    bool PreserveAspect = false;

    // A camera's view: the picture is what its camera draws (the renderer's view targets).
    const CameraView* View = nullptr;
    // A text: the string and how it sits in the rectangle, in pixels.
    std::string_view Text;
    TextStyle Style;

    // Under a mask: only what lies inside Clip (pixels) is drawn.
    bool Clipped = false;
    ScreenRect Clip;
};

// The screen elements of a frame in drawing order: the active root canvases bottom first (a
// higher sort order on top; on a tie the newer canvas), each from its root down, a parent before
// its children and earlier siblings before later ones. Inactive objects, objects without a
// rectangle (and everything below them), disabled graphics, empty texts and elements that are
// fully transparent or have no area are left out. Names and texts point into the components, so
// the list holds only until the model changes; build it right before drawing. Below an enabled
// RectMask2D every item carries the mask's rectangle (cut by the masks above it) as its clip, and
// items wholly outside it are left out.
//
// A playing particle effect on a screen object draws its particles (round spots, coins, stars,
// "Z"s) about the object's pivot, 100 canvas units to a unit, fading as they end; an effect on a
// child without a rectangle sits at its local x and y in its parent's rectangle.
class CanvasDrawList
{
public:
    void Build();
    const std::vector<CanvasDrawItem>& Items() const { return _items; }

    // An image's fill origin as the model numbers it (0..3, after its method's custom: left or
    // bottom first for bars, corners from the bottom-left and sides from the bottom clockwise for
    // sweeps); numbers outside a method's range count as 0.
    static FillOrigin ToFillOrigin(Engine::Image::FillMethod method, int origin);
    static FillMethod ToFillMethod(Engine::Image::FillMethod method);

private:
    void AddObject(const GameObject& object, const RectTransform::Layout& layout, float parentAlpha);
    void Push(CanvasDrawItem item);
    void AddGraphic(const Graphic& graphic, const RectTransform::Layout& layout, float alpha);
    void AddParticles(const ParticleEffect& effect, const RectTransform::Layout& layout, Vector2 origin, float alpha);

    std::vector<Canvas*> _canvases;
    std::vector<CanvasDrawItem> _items;
    std::vector<Particle> _particles;
    // The masks' rectangle over the object being added.
    Rect _clip;
    bool _clipped = false;
};
} // namespace Engine::Backend
