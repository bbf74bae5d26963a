/*
 * Drives tweens through TweenManager::Update with frame lengths chosen by each test, then looks at
 * values, callbacks and handles. The default step of a quarter second is exact in binary, so sums
 * of it are too. Setters and callbacks capture the test's locals by reference, so a tween must not
 * be stepped once those locals are gone. IsComplete is true for a finished, a killed and an
 * orphaned tween alike, which is why completions are counted separately to tell a real end from
 * the others.
 */
#include "Engine/TweenManager.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class Tweens : public ::testing::Test
{
protected:
    // The same dt serves as game time and as unscaled time; a test that needs the two apart calls
    // Update itself.
    void Step(int frames, float dt = 0.25f)
    {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt, dt);
    }

    TweenManager tweens;
    Scene scene{"Test"};
    GameObject& box = scene.CreateGameObject("Box");
    Transform& t = box.GetTransform();
};

// Used for failure messages only. The comparison takes the angle between two rotations, since one
// rotation can be read as several yaw values, such as 0 and 360.
float Yaw(const Quaternion& q) { return q.EulerAngles().y; }
} // namespace

TEST_F(Tweens, AFloatFollowsItsEaseAndLandsExactlyOnItsGoal)
{
    // 10 x the curve at a quarter, a half and three quarters of a second, worked out by hand;
    // OutQuad is what a tween eases with when nobody says otherwise.
    const struct
    {
        Ease Curve;
        bool Explicit;
        // OutQuad at a quarter, for example: 10 * (1 - 0.75²) = 4.375.
        float Expected[3];
    } cases[] = {
        {Ease::Linear, true, {2.5f, 5.0f, 7.5f}},
        {Ease::InQuad, true, {0.625f, 2.5f, 5.625f}},
        {Ease::OutQuad, false, {4.375f, 7.5f, 9.375f}},
        {Ease::InOutQuad, true, {1.25f, 5.0f, 8.75f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Curve));
        float value = -1.0f;
        int completions = 0;
        Tween tween = tweens.Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
        if (c.Explicit)
            tween.SetEase(c.Curve);
        for (float expected : c.Expected)
        {
            Step(1);
            EXPECT_NEAR(value, expected, 1e-4f);
            EXPECT_TRUE(tween.IsActive());
        }
        Step(1);
        EXPECT_EQ(value, 10.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(tween.IsComplete());
        Step(2);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Tweens, SixtyFramesOfASixtiethMakeOneSecond)
{
    // Frame times do not add up exactly; a one-second tween still ends on the 60th frame.
    Tween tween = tweens.Scale(t, 2.0f, 1.0f);
    Step(59, 1.0f / 60.0f);
    EXPECT_TRUE(tween.IsActive());
    Step(1, 1.0f / 60.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(Tweens, TweensRunInCreationOrderAndThoseMadeDuringAnUpdateStartNextFrame)
{
    std::vector<std::string> order;
    float late = -1.0f;
    // The OnComplete handler adds a tween while Update is still going through the others. The -1
    // in late means never written, as a started tween would have set at least 0.
    tweens.Float(0, 1, 1.0f, [&](float) { order.push_back("first"); })
        .OnComplete([&] { tweens.Float(0, 4, 1.0f, [&](float v) { late = v; }).SetEase(Ease::Linear); });
    tweens.Float(0, 1, 0.5f, [&](float) { order.push_back("second"); });
    Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    Step(3); // the first ends here and makes the late one
    EXPECT_EQ(late, -1.0f);
    Step(1);
    // A quarter of the way from 0 to 4: the new tween's time begins with this frame, and nothing
    // is carried over from the one that made it.
    EXPECT_FLOAT_EQ(late, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(Tweens, DelayWaitsOnTheGameClockAndUnscaledTweensRunWhileItStands)
{
    float delayed = 0.0f, unscaled = 0.0f;
    tweens.Float(0, 1, 1.0f, [&](float v) { delayed = v; }).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Float(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    tweens.Update(0.0f, 0.5f); // game clock stopped
    EXPECT_EQ(delayed, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    tweens.Update(0.75f, 0.0f); // 0.5 of delay, then 0.25 of tween
    EXPECT_FLOAT_EQ(delayed, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(Tweens, APunchSwingsAroundItsStartAndEndsExactlyThere)
{
    const struct
    {
        int Vibrato;
        float Elasticity;
        bool Position;
    } cases[] = {{1, 1.0f, false}, {2, 1.0f, false}, {3, 0.5f, false}, {2, 0.0f, false}, {2, 1.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.Vibrato << " elasticity " << c.Elasticity);
        const Vector3 start{2.0f, 3.0f, 4.0f};
        // A punch takes its start from the target, so both values are set back before each case
        // makes its own.
        t.SetLocalScale(start);
        t.SetLocalPosition(start);
        Tween punch = c.Position ? tweens.PunchPosition(t, {0.5f, 0, 0}, 1.0f, c.Vibrato, c.Elasticity)
                                 : tweens.PunchScale(t, {0.5f, 0, 0}, 1.0f, c.Vibrato, c.Elasticity);
        float highest = 0.0f, lowest = 0.0f, previous = 0.0f;
        int peaks = 0;
        bool rising = true;
        while (punch.IsActive())
        {
            tweens.Update(0.002f, 0.002f);
            const float offset = (c.Position ? t.LocalPosition() : t.LocalScale()).x - start.x;
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
            // A peak is counted when the offset turns down after rising. The 0.01 threshold keeps
            // tiny ripples near the start value from counting as swings.
            if (rising && offset < previous && previous > 0.01f)
                ++peaks;
            rising = offset >= previous;
            previous = offset;
            // The punch vector has only an x part, so y must not move at all.
            EXPECT_EQ((c.Position ? t.LocalPosition() : t.LocalScale()).y, start.y);
        }
        EXPECT_EQ(c.Position ? t.LocalPosition() : t.LocalScale(), start);
        EXPECT_NEAR(highest, 0.5f, 0.01f);               // the first swing goes all the way
        EXPECT_EQ(peaks, c.Vibrato);                     // one swing out per vibration
        EXPECT_GE(lowest, -0.5f * c.Elasticity - 1e-4f); // never further back than elasticity allows
        if (c.Elasticity == 0.0f)
            EXPECT_GE(lowest, 0.0f);
        else
            EXPECT_LT(lowest, 0.0f);
    }
}

TEST_F(Tweens, ASequencePlaysTweensWaitsAndCallbacksOnOneTimeline)
{
    std::vector<std::string> log;
    float joined = 0.0f;
    TweenSequence sequence = tweens.Sequence();
    // Scaling runs from 0 to 1 s, the pause to 1.5, the callback fires at 1.5 and the move runs
    // from 1.5 to 2.5. Join starts its float together with the tween appended last, so it covers
    // 1.5 to 2.0 and does not lengthen the total.
    sequence.Append(tweens.Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("grown"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("called"); })
        .Append(tweens.Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.Float(0, 1, 0.5f, [&](float v) { joined = v; }).SetEase(Ease::Linear));
    sequence.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    Step(2); // 0.5
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f);
    Step(2); // 1.0
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(log, std::vector<std::string>{"grown"});
    Step(1); // 1.25: still waiting
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(joined, 0.0f);
    Step(1); // 1.5: the callback, and the move starts from where the box is now
    EXPECT_EQ(log, (std::vector<std::string>{"grown", "called"}));
    EXPECT_EQ(t.Position(), Vector3(0, 0, 0));
    Step(2); // 2.0
    EXPECT_FLOAT_EQ(t.Position().x, 2.0f);
    EXPECT_EQ(joined, 1.0f);
    Step(2); // 2.5
    EXPECT_EQ(t.Position(), Vector3(4, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"grown", "called", "done"}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(Tweens, OneLongFrameStillPlaysASequenceInOrder)
{
    std::vector<std::string> log;
    TweenSequence sequence = tweens.Sequence();
    // Everything falls into one update, so steps have to fire by their time and not by the order
    // they were added: the inserted float ends at 0.5 + 0.25 = 0.75, before the scaling at 1.0,
    // although it is added after "middle". Reading t inside OnComplete shows that the final value
    // is written before the callback runs.
    sequence.AppendCallback([&] { log.push_back("start"); })
        .Append(tweens.Scale(t, 3.0f, 1.0f)
                    .OnComplete([&] { log.push_back("scaled to " + std::to_string(int(t.LocalScale().x))); }))
        .AppendCallback([&] { log.push_back("middle"); })
        .Insert(0.5f, tweens.Float(0, 1, 0.25f, [](float) {}).OnComplete([&] { log.push_back("inserted"); }))
        .Append(tweens.Move(t, {1, 0, 0}, 1.0f));
    sequence.OnComplete([&] { log.push_back("end"); });
    tweens.Update(10.0f, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "inserted", "scaled to 3", "middle", "end"}));
    EXPECT_EQ(t.Position(), Vector3(1, 0, 0));
}

TEST_F(Tweens, KillingATargetStopsItsTweensAndTheSequencesHoldingOne)
{
    GameObject& other = scene.CreateGameObject("Other");
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween scale = tweens.Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(count);
    // A float tween has no object of its own; SetTarget ties it to t so that IsTweening and Kill
    // find it.
    Tween fade = tweens.Float(0, 1, 1.0f, [](float) {}).SetTarget(&t).OnComplete(count);
    TweenSequence held = tweens.Sequence();
    held.Append(tweens.Move(t, {5, 0, 0}, 1.0f).SetEase(Ease::Linear));
    held.OnComplete(count);
    Tween elsewhere = tweens.Scale(other.GetTransform(), 3.0f, 1.0f);
    Step(2);
    EXPECT_TRUE(tweens.IsTweening(&t));

    // The scale, the fade and the sequence. The move inside the sequence is not counted by itself
    // but brings the whole sequence down.
    EXPECT_EQ(tweens.Kill(&t), 3);
    EXPECT_FALSE(tweens.IsTweening(&t));
    EXPECT_TRUE(scale.IsComplete() && fade.IsComplete() && held.IsComplete());
    EXPECT_TRUE(elsewhere.IsActive());
    Step(4);
    // Two steps had brought both halfway: 1.5 between 1 and 2, and below 2.5 between 0 and 5.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f); // left where it was
    EXPECT_FLOAT_EQ(t.Position().x, 2.5f);
    EXPECT_EQ(completions, 0);
    // Null is no wildcard for tweens without a target; it matches nothing.
    EXPECT_EQ(tweens.Kill(nullptr), 0);

    // Completing instead jumps to the end and tells whoever waits.
    const Vector3 before = t.LocalPosition();
    tweens.Scale(t, 4.0f, 1.0f).OnComplete(count);
    TweenSequence banner = tweens.Sequence();
    banner.Append(tweens.PunchPosition(t, {1, 1, 1}, 1.0f)).AppendCallback(count);
    Step(1);
    EXPECT_NE(t.LocalPosition(), before);
    // The scale and the banner. One completion comes from the scale's OnComplete, the other from
    // the banner's appended callback, which still runs when the sequence is jumped to its end.
    EXPECT_EQ(tweens.Kill(&t, true), 2);
    EXPECT_EQ(t.LocalScale(), Vector3(4, 4, 4));
    EXPECT_EQ(t.LocalPosition(), before); // a punch ends on the start it took
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, ATweenNeverTouchesAnObjectThatWasDestroyed)
{
    GameObject& doomed = scene.CreateGameObject("Doomed");
    GameObject& linked = scene.CreateGameObject("Linked");
    int completions = 0, writes = 0;
    Tween scale = tweens.Scale(doomed.GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    // SetLink ends the float together with the linked object, although its setter never touches
    // that object.
    Tween linkedFloat = tweens.Float(0, 1, 1.0f, [&](float) { ++writes; }).SetLink(linked);
    TweenSequence sequence = tweens.Sequence();
    // The sequence is still in its first move when doomed goes, so its second step meets a target
    // that no longer exists. It then ends as a whole, without its callback.
    sequence.Append(tweens.Move(t, {1, 0, 0}, 0.5f))
        .Append(tweens.Scale(doomed.GetTransform(), 3.0f, 0.5f))
        .AppendCallback([&] { ++completions; });
    Step(1);
    const int writesBefore = writes;

    GameObject::Destroy(doomed);
    GameObject::Destroy(linked);
    Step(8); // AddressSanitizer would see a touch of the freed objects
    EXPECT_TRUE(scale.IsComplete());
    EXPECT_TRUE(linkedFloat.IsComplete());
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, AnObjectDestroyedByAnEarlierTweenInTheSameFrameIsLeftAlone)
{
    GameObject& victim = scene.CreateGameObject("Victim");
    tweens.Float(0, 1, 0.25f, [](float) {}).OnComplete([&] { GameObject::Destroy(victim); });
    // Made second, so it is updated after the tween whose callback destroys its target. Checking
    // targets once at the start of the update would be too early; the check has to come just
    // before the write.
    Tween later = tweens.Scale(victim.GetTransform(), 2.0f, 1.0f);
    Step(1);
    EXPECT_TRUE(later.IsComplete());
}

TEST_F(Tweens, RotationTakesTheShortestWay)
{
    const struct
    {
        // Yaw in degrees, with Halfway in the middle of the shorter arc: 0 to 270 turns back by 90
        // and so passes -45, which is 315.
        float From, To, Halfway;
    } cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {30, 120, 75}, {-170, 170, 180}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.From << " to " << c.To);
        t.SetRotation(Quaternion::Euler(0, c.From, 0));
        const Quaternion goal = Quaternion::Euler(0, c.To, 0);
        tweens.Rotate(t, goal, 1.0f).SetEase(Ease::Linear);
        Step(2);
        EXPECT_LT(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, c.Halfway, 0)), 0.01f)
            << "halfway at " << Yaw(t.Rotation());
        Step(2);
        EXPECT_EQ(t.Rotation(), goal);
    }
}

TEST_F(Tweens, AHandleOutlivesItsTweenWithoutReachingTheNextOne)
{
    EXPECT_TRUE(Tween().IsComplete());
    Tween old = tweens.Float(0, 1, 0.25f, [](float) {});
    Step(1);
    ASSERT_TRUE(old.IsComplete());
    Step(1); // its slot is free for the next tween now
    float value = 0.0f;
    Tween next = tweens.Float(0, 8, 1.0f, [&](float v) { value = v; });
    // If these calls reached the new tween through a reused slot, the 5 s delay would hold value
    // at 0 and Kill would end it. Instead it has to arrive at 8 after four steps.
    old.SetEase(Ease::InQuad).SetDelay(5.0f);
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(next.IsActive());
    Step(4);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(Tweens, ASequenceTakesNoStepsOnceStartedAndATweenJoinsOnlyOne)
{
    TweenSequence first = tweens.Sequence();
    Tween scale = tweens.Scale(t, 2.0f, 1.0f);
    first.Append(scale);
    // scale already belongs to first, so a second sequence has to refuse it.
    EXPECT_THROW(tweens.Sequence().Append(scale), std::logic_error);
    Step(1);
    // The update above has begun the sequence, and a step added now would change a timeline that
    // is already playing.
    EXPECT_THROW(first.AppendInterval(1.0f), std::logic_error);
    // first has started too, so it cannot be placed inside another sequence either.
    EXPECT_THROW(tweens.Sequence().Append(tweens.Scale(t, 1.0f, 1.0f)).Append(first), std::logic_error);
}
