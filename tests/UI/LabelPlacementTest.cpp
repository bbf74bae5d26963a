/*
 * Checks where labels land on screen when their canvas changes, appears late or uses a different
 * scale. Labels are made under a units root, shown over a unit, and their anchored position is
 * compared with the unit's screen point after a frame. Since a canvas may be scaled, that point is
 * converted from pixels to the units of the canvas the label is under at that moment. A countdown
 * label is held to the same placement, with an offset.
 */
#include "UI/CustomerUI.h"
#include "UI/TimeLimitedViewUI.h"

#include "LabelTestScene.h"

#include "Engine/UI/Text.h"
#include "Support/Required.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;

namespace
{
// The test scene's canvas and a second one half as wide in canvas units (540 x 960 stretched over
// the 1080-pixel screen), each with its units root and group.
struct TwoCanvases : LabelTestScene
{
    Canvas& Wide = AddCanvas("Wide");
    GameObject& WideRoot = Stretched(Wide.Owner(), "UnitsUIRoot");
    GameObject& WideGroup = Stretched(WideRoot, "Labels");
    GameObject& Object = AddLabelObject("CustomerUI");
    UI::CustomerUI& Label = Object.AddComponent<UI::CustomerUI>();

    TwoCanvases()
    {
        // A 540 x 960 reference stretched over 1080 x 1920 pixels makes one canvas unit two
        // pixels, hence the 0.5 units per pixel expected below.
        Wide.SetReferenceResolution({540, 960});
        Label.SetCamera(&Cam);
        Label.OnSpawn(Unit);
        Label.ShowOrder({Data::MachineType::Cat, 1});
        Unit.SetPosition({-120, 40, 0});
    }
};
} // namespace

TEST(LabelPlacement, ALabelMovedToAnotherCanvasFollowsInThatCanvasUnits)
{
    TwoCanvases s;
    auto& rect = TestSupport::Required(s.Object.GetComponent<RectTransform>(), "the label's rectangle");
    const struct
    {
        std::string What;
        std::function<void()> Change;
        // The steps build on one another, so their order can't be changed: the label stays under
        // the wide canvas from the second step until the fourth moves it back.
        float UnitsPerPixel;
    } steps[] = {
        {"where it was made", [] {}, 1.0f},
        {"its group moved under the other units root",
         [&] { s.Group.GetTransform().SetParent(&s.WideRoot.GetTransform(), false); }, 0.5f},
        {"its first canvas switched off and on", [&] { s.CanvasObject.SetActive(false); }, 0.5f},
        {"the label alone moved back into a group of the first canvas",
         [&]
         {
             s.CanvasObject.SetActive(true);
             s.Object.GetTransform().SetParent(&s.Stretched(s.UnitsRoot, "Other").GetTransform(), false);
         },
         1.0f},
        {"the wide canvas switched off", [&] { s.Wide.Owner().SetActive(false); }, 1.0f},
    };
    for (const auto& step : steps)
    {
        step.Change();
        // Moving the unit in each step means a label left at its old place fails. In the second
        // step the unit is at (-20, 100), pixel (520, 1060), so the label belongs at (260, 530).
        s.Unit.SetPosition(s.Unit.Position() + Vector3{50, 30, 0});
        s.Step();
        const Vector2 unit = s.ScreenOf(s.Unit);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, unit.x * step.UnitsPerPixel) << step.What;
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, unit.y * step.UnitsPerPixel) << step.What;
    }
}

TEST(LabelPlacement, ALabelMadeBeforeItsCanvasHadARectangleFindsItOnceAdded)
{
    LabelTestScene s;
    // Starts with neither rectangle nor canvas, so the label is spawned and shown with nothing to
    // measure against.
    GameObject& bare = s.World.CreateGameObject("Bare");
    GameObject& root = LabelTestScene::Stretched(bare, "UnitsUIRoot");
    GameObject& object = LabelTestScene::Stretched(LabelTestScene::Stretched(root, "Labels"), "CustomerUI");
    auto& rect = TestSupport::Required(object.GetComponent<RectTransform>(), "the label's rectangle");
    auto& label = object.AddComponent<UI::CustomerUI>();
    label.SetCamera(&s.Cam);
    label.OnSpawn(s.Unit);
    label.ShowOrder({Data::MachineType::Cat, 1});
    s.Unit.SetPosition({-120, 40, 0});
    s.Step();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2::Zero()) << "no canvas rectangle yet: the label stays put";

    bare.AddComponent<RectTransform>();
    bare.AddComponent<Canvas>().SetScreen(&s.Display);
    s.Step();
    // The label isn't spawned or shown again, so it has to look for its canvas anew during the
    // frame.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, s.ScreenOf(s.Unit).x);
}

TEST(LabelPlacement, AFiguresCountdownHangsOverItsPointAndFollowsItUntilItGoes)
{
    LabelTestScene s;
    Engine::GameObject& object = s.AddLabelObject("InvestorTimer");
    auto& text = object.AddComponent<Engine::Text>();
    auto& timer = object.AddComponent<UI::TimeLimitedViewUI>();
    timer.SetTimer(&text);
    timer.SetCamera(&s.Cam);
    timer.SetOffset({0, 20});
    auto& rect = TestSupport::Required(object.GetComponent<RectTransform>(), "the countdown's rectangle");
    s.Unit.SetPosition({100, 200, 0});
    // The views, camera and offset are set beforehand because Show places the label itself,
    // without waiting for a frame.
    timer.Show(60.0f, &s.Unit);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, s.ScreenOf(s.Unit).x) << "placed at once, before its first frame";
    for (const Vector3 at : {Vector3{-300, 50, 0}, Vector3{250, -400, 0}})
    {
        // The camera dragged, or the figure elsewhere: the countdown stays over it.
        s.Unit.SetPosition(at);
        s.Step();
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, s.ScreenOf(s.Unit).x);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, s.ScreenOf(s.Unit).y + 20.0f);
    }
    // Two frames of 1/60 s leave about 59.97 of the 60 seconds, and the text drops the fraction.
    EXPECT_EQ(text.GetText(), "00:59");
    timer.Hide();
    EXPECT_FALSE(object.ActiveSelf());
}
