/*
 * Works out how a canvas maps its units to screen pixels and keeps the list of enabled canvases.
 * ScaleFactor turns the screen size into one scale, from which Size and RootLayout derive the
 * canvas in its own units. OnEnable puts a canvas on the list and Unregister takes it off, and
 * GetActiveCanvases returns the root ones in a fixed order.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Every enabled canvas of every scene, so that ray casts and drawing need not walk whole scenes.
std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t g_nextSerial = 1;
} // namespace

Canvas::Canvas() : _serial(g_nextSerial++) {}

// The list holds raw pointers, so a canvas must leave it before it is gone.
Canvas::~Canvas() { Unregister(); }

void Canvas::SetMatchWidthOrHeight(float match) { _match = Mathf::Clamp01(match); }

const Screen* Canvas::GetScreen() const { return _screen != nullptr ? _screen : Screen::Current(); }

Vector2 Canvas::ScreenSize() const
{
    const Screen* screen = GetScreen();
    // Without a screen the canvas has its reference size, which gives a scale of 1 when scaling by
    // size.
    return screen != nullptr ? screen->Size() : _referenceResolution;
}

float Canvas::ScaleFactor() const
{
    if (_scaleMode == ScaleMode::ConstantPixelSize)
        return _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
    const Vector2 screen = ScreenSize();
    // Keeps zero and negative sizes out of the division and the logarithm.
    if (screen.x <= 0.0f || screen.y <= 0.0f || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f)
        return 1.0f;
    // Every label lays the canvas out every frame; the logarithms only change with their inputs.
    if (_scaled.Valid && _scaled.Screen == screen && _scaled.Reference == _referenceResolution &&
        _scaled.Match == _match)
        return _scaled.Factor;
    // Blending in log space keeps a 2x-wide, 0.5x-tall screen at scale 1 for a match of 0.5.
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    // With a reference of 1920x1080 and a screen of 3840x1080 the logarithms are 1 and 0: a match
    // of 0 gives 2, a match of 1 gives 1, and 0.5 gives about 1.41.
    _scaled = {screen, _referenceResolution, _match, std::exp2(Mathf::Lerp(logWidth, logHeight, _match)), true};
    return _scaled.Factor;
}

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

RectTransform::Layout Canvas::RootLayout(Vector2 pivot) const
{
    const Vector2 screen = ScreenSize();
    const float k = ScaleFactor();
    const Vector2 size = screen / k;
    RectTransform::Layout layout;
    // The rectangle is in canvas units around the pivot, the offset in pixels. For a 1920x1080
    // screen at scale 2 with a centred pivot, the corner (-480, -270) times 2 plus (960, 540)
    // lands on pixel (0, 0).
    layout.LocalRect = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    layout.Scale = {k, k};
    layout.Offset = Vector2::Scale(screen, pivot);
    return layout;
}

bool Canvas::IsRoot() const
{
    // Only the direct parent is looked at, not the ancestors above it.
    const GameObject* parent = Owner().Parent();
    return parent == nullptr ||
           (parent->GetComponent<RectTransform>() == nullptr && parent->GetComponent<Canvas>() == nullptr);
}

void Canvas::GetActiveCanvases(std::vector<Canvas*>& out)
{
    out.clear();
    for (Canvas* c : Registry())
        if (c->IsRoot())
            out.push_back(c);
    // Equal sort orders fall back to the order of creation, as std::sort alone would not keep them
    // in a fixed order.
    std::sort(out.begin(), out.end(),
              [](const Canvas* a, const Canvas* b)
              { return a->_sortOrder != b->_sortOrder ? a->_sortOrder < b->_sortOrder : a->_serial < b->_serial; });
}

void Canvas::OnEnable()
{
    if (!_registered)
    {
        Registry().push_back(this);
        _registered = true;
    }
}

void Canvas::OnDisable() { Unregister(); }

void Canvas::OnDestroy() { Unregister(); }

// Disabling, destroying and the destructor all end here; the flag makes the later calls do
// nothing.
void Canvas::Unregister()
{
    if (!_registered)
        return;
    std::erase(Registry(), this);
    _registered = false;
}
} // namespace Engine
