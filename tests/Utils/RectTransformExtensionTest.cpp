#include "Utils/RectTransformExtension.h"
#include "Engine/Camera.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

using namespace Engine;
using Utils::RectTransformExtension;

namespace
{
// A canvas 1080 units wide on a screen of 2160 x 3840 pixels, a camera reporting the same window,
// and a label anchored at the canvas's bottom-left corner.
struct DoubleDensity
{
    Screen Display{2160, 3840};
    Scene World{"World"};
    GameObject& CanvasObject = World.CreateGameObject("Canvas");
    RectTransform& CanvasRect = CanvasObject.AddComponent<RectTransform>();
    Canvas& Root = CanvasObject.AddComponent<Canvas>();
    RectTransform& Label = CanvasObject.CreateChild("Label").AddComponent<RectTransform>();
    Camera& Cam = World.CreateGameObject("Camera").AddComponent<Camera>();
    Transform& Target = World.CreateGameObject("Target").GetTransform();

    DoubleDensity()
    {
        Root.SetScreen(&Display);
        Cam.SetPixelSize(Display.Width(), Display.Height());
        Label.SetAnchorMin({0, 0});
        Label.SetAnchorMax({0, 0});
    }
};
} // namespace

TEST(RectTransformExtension, FollowHalvesBothScreenCoordinatesOnADoubleDensityScreen)
{
    DoubleDensity s;
    ASSERT_FLOAT_EQ(s.CanvasRect.GetRect().width, 1080.0f);
    struct Case
    {
        Vector3 World;
        Vector2 Offset;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0, 0}},
        {{1, 2, 10}, {0, 100}},
        {{-3, -6, 10}, {-20, 35}},
    };
    for (const Case& c : cases)
    {
        s.Target.SetPosition(c.World);
        const Vector3 screen = s.Cam.WorldToScreenPoint(c.World);
        RectTransformExtension::Follow(s.Label, s.Target, s.CanvasRect, s.Cam, c.Offset);
        EXPECT_FLOAT_EQ(s.Label.AnchoredPosition().x, screen.x / 2 + c.Offset.x) << c.World.x;
        EXPECT_FLOAT_EQ(s.Label.AnchoredPosition().y, screen.y / 2 + c.Offset.y) << c.World.y;
    }
    // The label lands where the target is drawn.
    s.Target.SetPosition({1, 2, 10});
    RectTransformExtension::Follow(s.Label, s.Target, s.CanvasRect, s.Cam, {0, 0});
    const Vector3 drawn = s.Cam.WorldToScreenPoint({1, 2, 10});
    EXPECT_NEAR(s.Label.ScreenRect().Center().x, drawn.x, 1e-3f);
    EXPECT_NEAR(s.Label.ScreenRect().Center().y, drawn.y, 1e-3f);
}

TEST(RectTransformExtension, AdjustByRectUsesTheWidthRatio)
{
    DoubleDensity s;
    // A camera reporting a different window than the canvas's shows the ratio is the camera's.
    s.Cam.SetPixelSize(4320, 3840);
    EXPECT_FLOAT_EQ(RectTransformExtension::AdjustByRect(4320, s.CanvasRect, s.Cam), 1080.0f);
    EXPECT_FLOAT_EQ(RectTransformExtension::AdjustByRect(-400, s.CanvasRect, s.Cam), -100.0f);
}
