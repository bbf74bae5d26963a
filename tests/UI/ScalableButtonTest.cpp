/*
 * A finger is pressed on a button, slid off and slid back, and the button's scale is read after
 * each frame. Only a finger held over it shrinks it.
 */
#include "UI/ScalableButton.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(ScalableButton, ShrinksOnlyWhilePressed)
{
    UiTestScene s;
    GameObject& root = s.AddCanvas("Canvas").Owner();
    GameObject& object = UiTestScene::AddElement(root, "Shop", {440, 910, 200, 100});
    object.AddComponent<Image>();
    object.AddComponent<UI::ScalableButton>();
    const Vector3 pressed{UI::ScalableButton::PRESSED_SCALE, UI::ScalableButton::PRESSED_SCALE,
                          UI::ScalableButton::PRESSED_SCALE};
    const Vector3 normal = Vector3::One();

    // The centre of the element: 440 + 200 / 2 = 540 and 910 + 100 / 2 = 960.
    s.Fingers.FingerDown(1, {540, 960});
    s.Frame();
    EXPECT_EQ(object.GetTransform().LocalScale(), pressed);
    s.Fingers.FingerMove(1, {100, 100});
    s.Frame();
    EXPECT_EQ(object.GetTransform().LocalScale(), normal) << "slid off";
    s.Fingers.FingerMove(1, {540, 960});
    s.Frame();
    EXPECT_EQ(object.GetTransform().LocalScale(), pressed) << "slid back";
    // No frame follows, so the scale must be restored by the disabling itself.
    object.SetActive(false);
    EXPECT_EQ(object.GetTransform().LocalScale(), normal) << "cleared when disabled while pressed";
}
