/*
 * Steps a cashier's progress label through simulated frames and checks how its ring fills and when
 * it hides. The fixture wires ring, tweens and camera into the label before spawning it over the
 * unit, then the tests start a progress and advance the clock by hand. Expected fills scale with
 * RING_END, the fill the ring heads for at the end of its time.
 */
#include "UI/CashierUI.h"

#include "Engine/UI/Image.h"

#include "LabelTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;
using UI::CashierUI;

namespace
{
struct CashierLabel : LabelTestScene
{
    GameObject& Object = AddLabelObject("CashierUI");
    Image& Ring = Object.CreateChild("Fill").AddComponent<Image>();
    CashierUI& Label = Object.AddComponent<CashierUI>();

    CashierLabel()
    {
        Ring.SetType(Image::Type::Filled);
        Label.SetFill(&Ring);
        Label.SetTweenManager(&Tweens);
        Label.SetCamera(&Cam);
        Label.OnSpawn(Unit);
    }
};
} // namespace

TEST(CashierUI, TheRingFillsLinearlyIsFullJustBeforeTheEndAndGoesAtTheEnd)
{
    for (float time : {1.0f, 2.05f, 3.0f})
    {
        CashierLabel s;
        s.Label.ShowProgress(time);
        EXPECT_TRUE(s.Label.IsShown());
        s.Wait(time / 2.0f);
        EXPECT_NEAR(s.Ring.FillAmount(), CashierUI::RING_END / 2.0f, 0.01f) << time;
        double full = -1.0;
        // The 10 second bound ends the loop even if the label stays shown.
        while (s.Label.IsShown() && s.Time.UnscaledTime() < 10.0)
        {
            s.Step();
            if (full < 0.0 && s.Ring.FillAmount() == 1.0f && s.Label.IsShown())
                full = s.Time.UnscaledTime();
        }
        EXPECT_NEAR(full, time / CashierUI::RING_END, LabelTestScene::FRAME + 1e-4) << time;
        EXPECT_NEAR(s.Time.UnscaledTime(), time, 1e-4) << time;
    }
}

TEST(CashierUI, ASecondRingDoesNotStopTheFirst)
{
    CashierLabel s;
    s.Label.ShowProgress(1.0f);
    s.Wait(0.5f);
    s.Label.ShowProgress(3.0f);
    s.Wait(0.55f); // the first ring ends and hides the label
    EXPECT_FALSE(s.Label.IsShown());
    s.Label.Show();
    s.Wait(0.5f);
    EXPECT_TRUE(s.Label.IsShown());
    // Started at 0.5 s, the second ring has run 0.55 + 0.5 = 1.05 of its 3 seconds, hidden frames
    // included.
    EXPECT_NEAR(s.Ring.FillAmount(), 1.05f / 3.0f * CashierUI::RING_END, 0.01f) << "the second ring runs on";
}
