/*
 * Drives particle effects through a scene's update and checks their state, their counters and the
 * look read from scene files. Playing, stopping and clearing pass from an effect to those on its
 * child objects unless the call is given false. Time comes from the frames handed to
 * UpdateBehaviours, so the tests control both the game clock and the real one. The last test
 * writes scene files, loads them through a SceneManager and expects a bad parameter to be named in
 * the error.
 */
#include "Engine/ParticleEffect.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include "Support/AssetFolder.h"
#include "Support/Required.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Sets just the two time steps, game and real, and leaves the other fields at zero.
FrameTime Frame(float game, float real) { return FrameTime{game, real, 0.0f, 0.0f, 0}; }
} // namespace

TEST(ParticleEffect, PlaysWithItsChildrenAndStopsByItselfAfterItsDuration)
{
    Scene scene("Test");
    GameObject& burst = scene.CreateGameObject("Burst");
    ParticleEffect& main = burst.AddComponent<ParticleEffect>();
    main.SetDuration(0.5f);
    GameObject& sparks = burst.CreateChild("Sparks");
    ParticleEffect& child = sparks.AddComponent<ParticleEffect>();
    child.SetDuration(1.0f);
    child.SetLoop(true);
    GameObject& hidden = burst.CreateChild("Hidden");
    ParticleEffect& inactive = hidden.AddComponent<ParticleEffect>();
    hidden.SetActive(false);

    main.Play(false);
    EXPECT_TRUE(main.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    // This call reaches the children, the one on the inactive object included. It also starts main
    // a second time, which makes its play count 2.
    main.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(inactive.IsPlaying());
    EXPECT_EQ(main.PlayCount(), 2);

    for (int i = 0; i < 30; ++i)
        scene.UpdateBehaviours(Frame(1.0f / 60.0f, 1.0f / 60.0f));
    EXPECT_FALSE(main.IsPlaying()); // 30 sixtieths make its half second
    // With the first 30 frames this makes 120 sixtieths, or 2 seconds, twice the child's duration.
    // Without looping it would have ended by now.
    for (int i = 0; i < 90; ++i)
        scene.UpdateBehaviours(Frame(1.0f / 60.0f, 1.0f / 60.0f));
    EXPECT_TRUE(child.IsPlaying()); // it loops

    // main has already ended by itself, yet stopping it must still reach the child.
    main.Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.StopCount(), 1);
    main.Clear(false);
    EXPECT_EQ(main.ClearCount(), 1);
    EXPECT_EQ(child.ClearCount(), 0);
}

TEST(ParticleEffect, RunsOnItsOwnClockAndPlaysOnEnableWhenAsked)
{
    Scene scene("Test");
    GameObject& holder = scene.CreateGameObject("Holder");
    ParticleEffect& real = holder.AddComponent<ParticleEffect>();
    real.SetUnscaledTime(true);
    real.SetDuration(1.0f);
    real.Play();
    scene.UpdateBehaviours(Frame(0.0f, 0.5f)); // game clock stopped
    EXPECT_FLOAT_EQ(real.Time(), 0.5f);

    GameObject& glow = scene.CreateGameObject("Glow");
    glow.SetActive(false);
    ParticleEffect& onEnable = glow.AddComponent<ParticleEffect>();
    // The object is inactive here, so setting the flag starts nothing. Each later activation does,
    // which gives the play count of 2 below.
    onEnable.SetPlayOnAwake(true);
    EXPECT_FALSE(onEnable.IsPlaying());
    glow.SetActive(true);
    EXPECT_TRUE(onEnable.IsPlaying());
    glow.SetActive(false);
    EXPECT_FALSE(onEnable.IsPlaying());
    glow.SetActive(true);
    EXPECT_EQ(onEnable.PlayCount(), 2);
}

TEST(ParticleEffect, SceneFilesGiveALookOverItsStylesDefaults)
{
    TestSupport::AssetFolder assets;
    assets.WriteScene("Shop", R"({"objects": [
        {"name": "Plain", "components": [{"type": "ParticleEffect"}]},
        {"name": "Blast", "components": [{"type": "ParticleEffect", "style": "coins", "count": 20,
                                          "color": "#FF0000"}]}]})");
    ComponentRegistry registry;
    registry.RegisterEngineComponents();
    SceneManager scenes(assets.Root(), registry);
    Scene& shop = scenes.LoadScene("Shop");
    // The return type is spelled out because a lambda would otherwise deduce a value and copy the
    // look.
    auto look = [&shop](const char* name) -> const ParticleLook&
    {
        GameObject& object = TestSupport::Required(shop.Find(name), name);
        return TestSupport::Required(object.GetComponent<ParticleEffect>(), "its effect").Look();
    };
    const ParticleLook& plain = look("Plain");
    EXPECT_EQ(plain.LookStyle, ParticleLook::Style::Burst);
    const ParticleLook& blast = look("Blast");
    const ParticleLook coins = ParticleLook::Defaults(ParticleLook::Style::Coins);
    EXPECT_EQ(blast.LookStyle, ParticleLook::Style::Coins);
    EXPECT_EQ(blast.Count, 20);
    EXPECT_EQ(blast.Tint, Color(1, 0, 0));
    EXPECT_FLOAT_EQ(blast.Speed, coins.Speed); // what the file leaves out stays the style's
    EXPECT_FLOAT_EQ(blast.Size, coins.Size);

    // Key is the text that the error must contain: the bad value for the style, the parameter's
    // name for the others. An unknown parameter such as "colour" is refused, not ignored.
    const struct
    {
        const char* Params;
        const char* Key;
    } broken[] = {
        {R"("style": "confetti")", "confetti"},
        {R"("count": 0)", "count"},
        {R"("count": 65)", "count"},
        {R"("speed": -1)", "speed"},
        {R"("size": "big")", "size"},
        {R"("colour": "#FFFFFF")", "colour"},
    };
    for (const auto& c : broken)
    {
        // Writes the same scene name again for each case, so CheckScene has to see the new
        // content.
        assets.WriteScene("Broken", std::string(R"({"objects": [{"name": "Fx", "components": [)") +
                                        R"({"type": "ParticleEffect", )" + c.Params + "}]}]}");
        const auto error = scenes.CheckScene("Broken");
        ASSERT_TRUE(error.has_value()) << c.Params;
        EXPECT_NE(error->find(c.Key), std::string::npos) << *error;
    }
}
