#include "Engine/UI/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

Rect Scaled(const Rect& r, float k) { return {r.x * k, r.y * k, r.width * k, r.height * k}; }

RectTransform& AddRect(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                       Vector2 sizeDelta)
{
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(sizeDelta);
    return rt;
}
} // namespace

TEST(RectTransform, RectsFollowAnchorsPivotScaleAndTheScreenWidth)
{
    struct Case
    {
        int ScreenWidth, ScreenHeight;
        float ScaleFactor;
        Vector2 CanvasSize;
        // Expected rectangles in canvas units (pixels are these times the scale factor).
        Rect Panel, Badge, BadgeInPanel, Corner;
    };
    // The reference is 1080 x 1920 and the width rules: a taller phone gets a taller canvas, a
    // wider one a larger scale. The panel is stretched with a 20-unit margin left and right and
    // 50 top and bottom, then moved down 30 (so 20 below, 80 above). The badge hangs 10 units inside the panel's
    // top-right corner by its own top-right pivot, at half scale. The corner box sits at the canvas origin.
    const Case cases[] = {
        {1080,
         1920,
         1.0f,
         {1080, 1920},
         {20, 20, 1040, 1820},
         {1000, 1805, 50, 25},
         {460, 875, 50, 25},
         {10, 20, 200, 80}},
        {2160,
         3840,
         2.0f,
         {1080, 1920},
         {20, 20, 1040, 1820},
         {1000, 1805, 50, 25},
         {460, 875, 50, 25},
         {10, 20, 200, 80}},
        {1440,
         3120,
         1440.0f / 1080.0f,
         {1080, 2340},
         {20, 20, 1040, 2240},
         {1000, 2225, 50, 25},
         {460, 1085, 50, 25},
         {10, 20, 200, 80}},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ScreenWidth) + "x" + std::to_string(c.ScreenHeight));
        Screen screen(c.ScreenWidth, c.ScreenHeight);
        Scene scene("UI");
        GameObject& canvasObject = scene.CreateGameObject("Canvas");
        RectTransform& canvasRect = canvasObject.AddComponent<RectTransform>();
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetScreen(&screen);

        GameObject& panel = canvasObject.CreateChild("Panel");
        RectTransform& panelRect = AddRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-40, -100});
        GameObject& badge = panel.CreateChild("Badge");
        RectTransform& badgeRect = AddRect(badge, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
        badge.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        GameObject& corner = canvasObject.CreateChild("Corner");
        RectTransform& cornerRect = AddRect(corner, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 80});

        EXPECT_NEAR(canvas.ScaleFactor(), c.ScaleFactor, 1e-5f);
        EXPECT_NEAR(canvas.Size().x, c.CanvasSize.x, 1e-2f);
        EXPECT_NEAR(canvas.Size().y, c.CanvasSize.y, 1e-2f);
        ExpectRect(canvasRect.ScreenRect(),
                   {0, 0, static_cast<float>(c.ScreenWidth), static_cast<float>(c.ScreenHeight)});

        ExpectRect(panelRect.ScreenRect(), Scaled(c.Panel, c.ScaleFactor));
        ExpectRect(badgeRect.ScreenRect(), Scaled(c.Badge, c.ScaleFactor));
        ExpectRect(cornerRect.ScreenRect(), Scaled(c.Corner, c.ScaleFactor));
        // The canvas's own pivot is its centre, so the corner box is half a canvas down-left of it.
        ExpectRect(cornerRect.RectInParent(),
                   {c.Corner.x - c.CanvasSize.x / 2, c.Corner.y - c.CanvasSize.y / 2, c.Corner.width, c.Corner.height});
        ExpectRect(badgeRect.RectInParent(), c.BadgeInPanel);
        // Its own rectangle is unscaled, around its pivot.
        ExpectRect(badgeRect.GetRect(), {-100, -50, 100, 50});
        const Vector2 local = badgeRect.ScreenToLocal(badgeRect.ScreenRect().Center());
        EXPECT_NEAR(local.x, -50, 1e-3f);
        EXPECT_NEAR(local.y, -25, 1e-3f);
        EXPECT_EQ(badgeRect.RootCanvas(), &canvas);
    }
}

TEST(Canvas, ScalerBlendsWidthAndHeightAndFallsBackToTheReference)
{
    struct Case
    {
        const char* Name;
        Canvas::ScaleMode Mode;
        float Match;
        float ConstantFactor;
        bool WithScreen;
        float Expected;
    };
    // A 2160 x 1920 screen is twice the reference width and the same height.
    const Case cases[] = {
        {"width rules", Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 1.0f, true, 2.0f},
        {"height rules", Canvas::ScaleMode::ScaleWithScreenSize, 1.0f, 1.0f, true, 1.0f},
        {"half way, in log space", Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1.0f, true, std::sqrt(2.0f)},
        {"constant pixel size", Canvas::ScaleMode::ConstantPixelSize, 0.0f, 1.5f, true, 1.5f},
        {"no screen: laid out at the reference", Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 1.0f, false, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Screen screen(2160, 1920);
        Scene scene("UI");
        Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        canvas.SetScaleMode(c.Mode);
        canvas.SetMatchWidthOrHeight(c.Match);
        canvas.SetConstantScaleFactor(c.ConstantFactor);
        if (c.WithScreen)
            canvas.SetScreen(&screen);
        EXPECT_NEAR(canvas.ScaleFactor(), c.Expected, 1e-5f);
        const Vector2 pixels = c.WithScreen ? screen.Size() : canvas.ReferenceResolution();
        EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), pixels.x, 1e-2f);
    }
}

TEST(Canvas, UsesTheCurrentScreenUnlessItHasItsOwn)
{
    Screen phone(1080, 1920);
    Screen tablet(2160, 3840);
    Screen* previous = Screen::SetCurrent(&tablet);
    Scene scene("UI");
    Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    canvas.SetScreen(&phone);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    Screen::SetCurrent(previous);
}
