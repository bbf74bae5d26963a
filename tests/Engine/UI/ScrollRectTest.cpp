#include "Engine/UI/ScrollRect.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// A list 600 units tall at (100, 100) on the 1080 x 1920 screen, clipped to itself, over content of
// six 250-unit rows (1500 units: 900 to scroll). Each row is a button that counts its clicks.
struct List : UiTestScene
{
    static constexpr float ROW = 250.0f;
    Canvas& Main = AddCanvas("Main");
    GameObject& View = AddElement(Main.Owner(), "View", {100, 100, 400, 600});
    ScrollRect& Scroll = View.AddComponent<ScrollRect>();
    GameObject& Content = View.CreateChild("Content");
    std::vector<int> Clicks = std::vector<int>(6, 0);
    std::vector<Subscription> Wired;

    List()
    {
        View.AddComponent<Image>();
        View.AddComponent<RectMask2D>();
        auto& content = Content.AddComponent<RectTransform>();
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 6 * ROW});
        Scroll.SetContent(&content);
        for (int i = 0; i < 6; ++i)
        {
            GameObject& row = AddElement(Content, "Row" + std::to_string(i), {0, 0, 400, ROW});
            auto& rect = *row.GetComponent<RectTransform>();
            rect.SetAnchorMin({0, 1});
            rect.SetAnchorMax({0, 1});
            rect.SetPivot({0, 1});
            rect.SetAnchoredPosition({0, -ROW * static_cast<float>(i)});
            row.AddComponent<Image>();
            Wired.push_back(row.AddComponent<Button>().OnClick.SubscribeScoped([this, i] { ++Clicks[i]; }));
        }
        Frame();
    }

    // A finger down at the point, moved by dy in steps of 20 pixels a frame, and lifted.
    void Drag(Vector2 from, float dy)
    {
        Fingers.FingerDown(0, from);
        Frame();
        const int steps = static_cast<int>(std::abs(dy) / 20.0f);
        for (int i = 1; i <= steps; ++i)
        {
            Fingers.FingerMove(0, {from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
            Frame();
        }
        Fingers.FingerUp(0, {from.x, from.y + dy});
        Frame();
        Frame();
    }

    std::string TopHit(Vector2 point) const
    {
        std::vector<RaycastResult> hits;
        Events.Raycast(point, hits);
        return hits.empty() ? "" : hits.front().Object->Name();
    }
};
} // namespace

TEST(ScrollRect, AFingerDragsTheListWithoutTappingTheRowItStartedOn)
{
    List list;
    EXPECT_EQ(list.Scroll.MaxOffset(), 900.0f);

    // A tap still taps.
    list.Fingers.FingerDown(0, {300, 650});
    list.Frame();
    list.Fingers.FingerUp(0, {300, 650});
    list.Frame();
    EXPECT_EQ(list.Clicks[0], 1);

    // Up by 300 pixels: the content follows the finger, and the row under it is not tapped.
    list.Drag({300, 650}, 300);
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), 300.0f);
    EXPECT_EQ(list.Clicks, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list.TopHit({300, 650}), "Row1") << "the second row now stands where the first did";

    // Never past either end.
    list.Drag({300, 150}, 540);
    list.Drag({300, 150}, 540);
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), 900.0f);
    list.Drag({300, 690}, -580);
    list.Drag({300, 690}, -580);
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), 0.0f);

    // A finger that moves less than the threshold is a tap.
    list.Fingers.FingerDown(0, {300, 650});
    list.Frame();
    list.Fingers.FingerMove(0, {300, 650 + EventSystem::DRAG_THRESHOLD - 1});
    list.Frame();
    list.Fingers.FingerUp(0, {300, 650 + EventSystem::DRAG_THRESHOLD - 1});
    list.Frame();
    EXPECT_EQ(list.Clicks[0], 2);
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), 0.0f);
}

TEST(ScrollRect, TheWheelAndTheHeldMouseScrollTheListUnderThePointer)
{
    List list;
    list.Fingers.MouseMove({300, 400});
    list.Fingers.MouseWheel({0, -2});
    list.Frame();
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), 2 * ScrollRect::DEFAULT_WHEEL_STEP) << "wheel down scrolls down";
    list.Fingers.MouseWheel({0, 1});
    list.Frame();
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), ScrollRect::DEFAULT_WHEEL_STEP);

    // Outside the list the wheel does nothing to it.
    list.Fingers.MouseMove({800, 400});
    list.Fingers.MouseWheel({0, -1});
    list.Frame();
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), ScrollRect::DEFAULT_WHEEL_STEP);

    // Dragging with the button held, then letting go: a drag, not a click.
    list.Fingers.MouseMove({300, 400});
    list.Fingers.MouseButtonDown(MouseButton::Left);
    list.Frame();
    list.Fingers.MouseMove({300, 500});
    list.Frame();
    list.Fingers.MouseButtonUp(MouseButton::Left);
    list.Frame();
    EXPECT_FLOAT_EQ(list.Scroll.Offset(), ScrollRect::DEFAULT_WHEEL_STEP + 100.0f);
    EXPECT_EQ(list.Clicks, (std::vector<int>(6, 0)));
}

TEST(ScrollRect, WhatTheMaskCutsOffCannotBeTouched)
{
    List list;
    // The third row spans 200 down to -50 on the screen; the list ends at 100.
    EXPECT_EQ(list.TopHit({300, 150}), "Row2");
    EXPECT_EQ(list.TopHit({300, 50}), "") << "below the list, the row is cut off";
    list.Fingers.FingerDown(0, {300, 50});
    list.Frame();
    list.Fingers.FingerUp(0, {300, 50});
    list.Frame();
    EXPECT_EQ(list.Clicks[2], 0);

    // The bar is as tall as the share in view and moves down as the view does.
    GameObject& bar = List::AddElement(list.View, "Bar", {0, 0, 10, 10});
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.SetAnchorMin({1, 1});
    barRect.SetAnchorMax({1, 1});
    barRect.SetPivot({1, 1});
    list.Scroll.SetBar(&barRect);
    list.Scroll.SetOffset(450);
    EXPECT_FLOAT_EQ(barRect.SizeDelta().y, 240.0f) << "600 of 1500 in view";
    EXPECT_FLOAT_EQ(barRect.AnchoredPosition().y, -180.0f) << "half way down the 360 it can move";
    list.Scroll.SetOffset(900);
    EXPECT_FLOAT_EQ(barRect.AnchoredPosition().y, -360.0f);

    // The content shrinks to fit: nothing to scroll, no bar, and a scrolled list comes back to its top.
    list.Scroll.SetOffset(500);
    list.Content.GetComponent<RectTransform>()->SetSizeDelta({0, 400});
    list.Scroll.Clamp();
    EXPECT_EQ(list.Scroll.Offset(), 0.0f);
    EXPECT_FALSE(bar.ActiveSelf());
}
