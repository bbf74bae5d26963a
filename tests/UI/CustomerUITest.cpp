/*
 * Checks a customer's order bubble: its count and icon, when it shows and hides, and where it sits
 * on screen. The fixture hands the label its views, icon table, offset and camera before OnSpawn
 * ties it to the unit. Tests then show orders, lower the count, or move the unit and step a frame
 * before reading the rectangle.
 */
#include "UI/CustomerUI.h"

#include "Data/MachineTypesData.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include "LabelTestScene.h"

#include "Support/Required.h"

#include <gtest/gtest.h>

using namespace Engine;
using Data::MachineType;
using UI::CustomerUI;

namespace
{
struct CustomerLabel : LabelTestScene
{
    Data::MachineTypesData Icons{{{MachineType::Cat, "cat-icon"}, {MachineType::Fox, "fox-icon"}}};
    GameObject& Object = AddLabelObject("CustomerUI");
    Text& Count = Object.CreateChild("Count").AddComponent<Text>();
    Image& Icon = Object.CreateChild("Icon").AddComponent<Image>();
    CustomerUI& Label = Object.AddComponent<CustomerUI>();

    CustomerLabel()
    {
        Label.SetViews(&Count, &Icon);
        Label.SetData(&Icons);
        Label.SetOffset({0, 220});
        Label.SetCamera(&Cam);
        Label.OnSpawn(Unit);
    }
};
} // namespace

TEST(CustomerUI, IsSpawnedHiddenOverItsUnit)
{
    CustomerLabel s;
    EXPECT_FALSE(s.Label.IsShown());
    EXPECT_EQ(s.Label.UnitView(), &s.Unit);
}

TEST(CustomerUI, AnOrderOfThreeCountsDownAndTheBubbleGoesWithTheLastPet)
{
    CustomerLabel s;
    s.Label.ShowOrder({MachineType::Fox, 3});
    EXPECT_TRUE(s.Label.IsShown());
    EXPECT_EQ(s.Count.GetText(), "3");
    EXPECT_EQ(s.Icon.Sprite(), "fox-icon");
    s.Label.UpdateOrderCount(2);
    EXPECT_EQ(s.Count.GetText(), "2");
    s.Label.UpdateOrderCount(1);
    EXPECT_EQ(s.Count.GetText(), "1");
    EXPECT_TRUE(s.Label.IsShown());
    s.Label.UpdateOrderCount(0);
    EXPECT_FALSE(s.Label.IsShown());

    // No second OnSpawn happens here: ShowOrder alone must bring the hidden label back with a
    // fresh count and icon.
    s.Label.ShowOrder({MachineType::Cat, 1}); // the next customer of a pooled label
    EXPECT_TRUE(s.Label.IsShown());
    EXPECT_EQ(s.Count.GetText(), "1");
    EXPECT_EQ(s.Icon.Sprite(), "cat-icon");
}

TEST(CustomerUI, FollowsItsUnitWithItsOffsetOnlyWhileShown)
{
    CustomerLabel s;
    auto& rect = TestSupport::Required(s.Object.GetComponent<RectTransform>(), "the label's rectangle");
    s.Unit.SetPosition({-120, 40, 0});
    s.Step();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2::Zero()) << "a hidden label does no work";
    s.Label.ShowOrder({MachineType::Cat, 2});
    for (Vector3 at : {Vector3{-120, 40, 0}, Vector3{300, -500, 0}})
    {
        s.Unit.SetPosition(at);
        s.Step();
        // The camera looks at the origin, so a unit at (-120, 40) appears at pixel (540 - 120, 960
        // + 40) = (420, 1000), and the label belongs at (420, 1220).
        const Vector2 unit = s.ScreenOf(s.Unit);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, unit.x);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, unit.y + 220.0f);
    }
}
