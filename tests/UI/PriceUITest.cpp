/*
 * Pooled price tags are spawned, followed, collected and spawned again in a small scene whose
 * camera, tweens and units root come from LabelTestScene. The fixture's factory builds a tag with
 * its text, coin burst and fade group, and the tests move time on with Step and Wait. A spawned
 * tag tracks its pet until Collect, which plays the sound, lets the burst go and starts the rise
 * and fade. About a second later the tag is inactive in its pool with the burst under it again, so
 * the checks depend on when they are made between those two points.
 */
#include "UI/PriceUI.h"

#include "Common/ICollectSound.h"
#include "Data/BigDecimal.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

#include "LabelTestScene.h"

#include "Support/Required.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Engine;
using UI::PriceUI;

namespace
{
struct CountingSound : Common::ICollectSound
{
    int Played = 0;
    void PlayCollect() override { ++Played; }
};

// Price tags made by a pool whose group sits under the units root, each with its coin burst.
struct PriceTags : LabelTestScene
{
    CountingSound Sound;
    // The tags share this slot instead of a plain pool pointer, because the pool takes its factory
    // before it exists itself. The slot starts null and the constructor fills it, so a tag made
    // while Pool is still being constructed finds the pool later. It must stay declared before
    // Pool, since Make reads it.
    std::shared_ptr<PriceUI::Pool*> Home = std::make_shared<PriceUI::Pool*>(nullptr);
    PriceUI::Pool Pool{World, "PriceUI", 1, [this](Transform& group) -> PriceUI& { return Make(group); }};
    Transform& Pet = World.CreateGameObject("Pet").GetTransform();

    PriceTags()
    {
        *Home = &Pool;
        Pet.SetPosition({200, -400, 3});
    }

    PriceUI& Make(Transform& group)
    {
        // As the installer does: the pool's group goes under the units root before its first tag.
        if (group.Parent() != &UnitsRoot.GetTransform())
            group.SetParent(&UnitsRoot.GetTransform(), false);
        GameObject& o = AddElement(group.Owner(), "PriceUI", {0, 0, 160, 80});
        o.AddComponent<CanvasGroup>();
        Text& price = o.CreateChild("Price").AddComponent<Text>();
        auto& burst = o.CreateChild("Coins").AddComponent<ParticleEffect>();
        PriceUI& tag = o.AddComponent<PriceUI>();
        tag.SetViews(&price, &burst);
        tag.SetCamera(&Cam);
        tag.SetTweenManager(&Tweens);
        tag.SetCollectSound(&Sound);
        tag.SetHome(Home);
        return tag;
    }

    static RectTransform& Rect(PriceUI& tag)
    {
        return TestSupport::Required(tag.Owner().GetComponent<RectTransform>(), "the tag's rectangle");
    }
    static CanvasGroup& Fade(PriceUI& tag)
    {
        return TestSupport::Required(tag.Owner().GetComponent<CanvasGroup>(), "the tag's fade group");
    }
    static ParticleEffect& Burst(PriceUI& tag)
    {
        return TestSupport::Required(
            TestSupport::Required(tag.Owner().FindDescendant("Coins"), "Coins").GetComponent<ParticleEffect>(),
            "the burst");
    }
};
} // namespace

TEST(PriceUI, IsSpawnedVisibleFullyOpaqueAndFollowsItsTargetAHundredUnitsUp)
{
    PriceTags s;
    PriceUI& tag = s.Pool.Spawn(s.Pet);
    EXPECT_TRUE(tag.Owner().ActiveSelf());
    EXPECT_EQ(PriceTags::Fade(tag).Alpha(), 1.0f);
    tag.SetPrice(Data::BigDecimal(2500));
    const GameObject& price = TestSupport::Required(tag.Owner().FindDescendant("Price"), "Price");
    EXPECT_EQ(TestSupport::Required(price.GetComponent<Text>(), "the price text").GetText(), "2.5k");
    // Two positions are needed: a tag placed once at spawn would pass the first and fail the
    // second.
    for (Vector3 at : {Vector3{200, -400, 3}, Vector3{-50, 300, 3}})
    {
        s.Pet.SetPosition(at);
        s.Step();
        const Vector2 pet = s.ScreenOf(s.Pet);
        EXPECT_FLOAT_EQ(PriceTags::Rect(tag).AnchoredPosition().x, pet.x);
        EXPECT_FLOAT_EQ(PriceTags::Rect(tag).AnchoredPosition().y, pet.y + 100.0f);
    }
}

TEST(PriceUI, ACollectedTagStaysPutRisesFadesAndIsBackInItsPoolAfterASecond)
{
    PriceTags s;
    PriceUI& tag = s.Pool.Spawn(s.Pet);
    s.Step();
    const Vector2 start = PriceTags::Rect(tag).AnchoredPosition();
    ParticleEffect& burst = PriceTags::Burst(tag);
    tag.Collect(s.Pool);
    EXPECT_EQ(s.Sound.Played, 1);
    EXPECT_TRUE(tag.IsCollected());

    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.Owner().Parent(), nullptr) << "the burst plays in the store, not on the tag";
    const Vector3 at = burst.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 200.0f);
    // The pet stands at y -400, so the burst starts one world unit above it, at -399.
    EXPECT_FLOAT_EQ(at.y, -399.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
    EXPECT_NEAR(burst.GetTransform().EulerAngles().x, 90.0f, 1e-3f);

    s.Pet.SetPosition({-300, 600, 3}); // the pet goes on; the tag does not follow
    float lastY = start.y;
    float lastAlpha = 1.0f;
    for (int frame = 0; frame < 45; ++frame)
    {
        s.Step();
        const Vector2 now = PriceTags::Rect(tag).AnchoredPosition();
        EXPECT_FLOAT_EQ(now.x, start.x);
        // Equal values are allowed, because the rise and the fade may both rest on their end
        // values before the tag goes home.
        EXPECT_GE(now.y, lastY);
        EXPECT_LE(PriceTags::Fade(tag).Alpha(), lastAlpha);
        lastY = now.y;
        lastAlpha = PriceTags::Fade(tag).Alpha();
    }
    EXPECT_GT(lastY, start.y + 10.0f);
    EXPECT_EQ(lastAlpha, 0.0f);
    EXPECT_EQ(s.Pool.ActiveCount(), 1u) << "still out until a second has passed";

    s.Wait(0.25f);
    EXPECT_EQ(s.Pool.ActiveCount(), 0u);
    EXPECT_FALSE(tag.Owner().ActiveSelf());
    EXPECT_EQ(burst.Owner().Parent(), &tag.Owner());

    PriceUI& again = s.Pool.Spawn(s.Pet);
    // The same object has to come back, or the checks below would pass on a fresh tag and prove
    // nothing about resetting a used one.
    ASSERT_EQ(&again, &tag);
    EXPECT_FALSE(again.IsCollected());
    EXPECT_EQ(PriceTags::Fade(again).Alpha(), 1.0f);
    s.Step();
    EXPECT_FLOAT_EQ(PriceTags::Rect(again).AnchoredPosition().y, s.ScreenOf(s.Pet).y + 100.0f);
}

TEST(PriceUI, ASecondCollectWhileTheFirstRunsChangesNothing)
{
    PriceTags s;
    PriceUI& tag = s.Pool.Spawn(s.Pet);
    tag.Collect();
    s.Wait(0.5f);
    tag.Collect();
    EXPECT_EQ(s.Sound.Played, 1);
    // This is 1.1 s after the first Collect but only 0.6 s after the second, so a restarted
    // animation would leave the tag still out.
    s.Wait(0.6f);
    EXPECT_EQ(s.Pool.InactiveCount(), s.Pool.Size());
}

TEST(PriceUI, CollectingWithoutAHomePoolIsRefused)
{
    PriceTags s;
    PriceUI& tag = s.Pool.Spawn(s.Pet);
    tag.SetHome(nullptr);
    EXPECT_THROW(tag.Collect(), std::logic_error);
    // The refusal must come before the tag is marked, or it would count as collected with no pool
    // to return to.
    EXPECT_FALSE(tag.IsCollected());
}
