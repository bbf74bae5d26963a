#pragma once

#include "Engine/Component.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Screen;

// The root of a screen-space interface: its rectangle is the whole screen, and its scaler decides
// how many pixels one canvas unit covers. A canvas nested under another rectangle is laid out as
// an ordinary rectangle of its parent canvas.
class Canvas : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,   // one canvas unit is ConstantScaleFactor pixels
        ScaleWithScreenSize, // the reference resolution is stretched over the screen
    };

    Canvas();
    ~Canvas() override;

    // Draw order among canvases: higher is drawn later, on top.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    // 0: the width ratio rules (the default), 1: the height ratio, between: a blend of the two.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    float ConstantScaleFactor() const { return _constantScaleFactor; }
    void SetConstantScaleFactor(float factor) { _constantScaleFactor = factor; }

    // The screen this canvas covers: its own if set, else Screen::Current().
    void SetScreen(const Screen* screen) { _screen = screen; }
    const Screen* GetScreen() const;
    // Pixels of that screen; the reference resolution when there is no screen at all.
    Vector2 ScreenSize() const;
    // Pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in its own units.
    Vector2 Size() const;

    // The layout of the canvas rectangle with the given pivot: the whole screen.
    RectTransform::Layout RootLayout(Vector2 pivot) const;

    // A canvas that sits under no other canvas or rectangle.
    bool IsRoot() const;
    // The active root canvases in draw order, bottom first (ties: the older canvas first).
    static void GetActiveCanvases(std::vector<Canvas*>& out);
    // Orders canvases of equal sort order: larger is newer.
    std::uint64_t Serial() const { return _serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();

    int _sortOrder = 0;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _constantScaleFactor = 1.0f;
    const Screen* _screen = nullptr;
    std::uint64_t _serial;
    bool _registered = false;

    // The last scale worked out for a screen, reference resolution and match.
    struct ScaledFor
    {
        Vector2 Screen;
        Vector2 Reference;
        float Match = 0.0f;
        float Factor = 1.0f;
        bool Valid = false;
    };
    mutable ScaledFor _scaled;
};
} // namespace Engine
