/*
 * A stretched content rectangle is given a SafeArea on displays with and without a notch, and its
 * size on the screen is compared with the safe rectangle in pixels.
 */
#include "UI/SafeArea.h"
#include "Engine/Screen.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(SafeArea, TheRectangleLosesExactlyTheUnsafeHeight)
{
    struct Case
    {
        const char* Name;
        int Width, Height;
        Rect Safe;
    };
    const Case cases[] = {
        {"no notch", 1080, 1920, {0, 0, 1080, 1920}},
        {"a notch on a phone of the reference width", 1080, 2340, {0, 60, 1080, 2220}},
        // Twice the reference width: the canvas unit is two pixels.
        {"a notch on a double-density phone", 2160, 4680, {0, 120, 2160, 4440}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        UiTestScene s;
        s.Display.SetSize(c.Width, c.Height);
        s.Display.SetSafeArea(c.Safe);
        GameObject& root = s.AddCanvas("Canvas").Owner();
        GameObject& content = root.CreateChild("Content");
        auto& rect = content.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        // A size that is not zero to begin with, so the component has to overwrite it to pass.
        rect.SetSizeDelta({30, 40});
        content.AddComponent<UI::SafeArea>();

        EXPECT_FLOAT_EQ(rect.SizeDelta().x, 0.0f);
        // On the double-density phone 4680 - 4440 = 240 pixels are lost, which is 120 canvas
        // units. No frame is run, so the size must be right as soon as the component is added.
        EXPECT_FLOAT_EQ(rect.ScreenRect().height, c.Safe.height);
        EXPECT_FLOAT_EQ(rect.ScreenRect().width, static_cast<float>(c.Width));
    }
}
