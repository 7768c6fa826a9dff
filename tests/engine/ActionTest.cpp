/*
 * Runs actions on nodes through simulated frames and checks the state that the nodes are left in:
 * exact end values, how actions on one node combine, and what happens when callbacks pause, stop,
 * restart or remove things mid-frame. Most tests follow one path: a node gets its actions, the
 * fixture's clock is advanced by frames or seconds, and the node is then read. Nothing moves until
 * that clock advances, so the amounts of time are part of each expectation. The easing curves are
 * plain functions and are tested at the end without the fixture.
 */
#include "CoreFixture.h"

#include "engine/Action.h"
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

using ActionTest = CoreTest;

// One row of the end-value table: a label for failure messages, a factory for the action, and a
// check run on the node once the action is over.
struct EndCase {
    const char* what;
    // A factory rather than a finished action, so the action is created only when its own case
    // runs.
    std::function<FiniteActionPtr()> make;
    std::function<void(Node&)> check;
};

TEST_F(ActionTest, EveryActionLandsExactlyOnItsEndValue) {
    // Durations that frames of 1/60 s never sum to exactly, from a start that is not round either.
    const EndCase cases[] = {
        {"move to",
         [] {
             return MoveTo::create(0.37f, {123.4f, -56.7f});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(123.4f, -56.7f)); }},
        {"move by",
         [] {
             // The check repeats the float sum instead of giving a rounded literal such as 20.1f,
             // which could differ in the last bit and fail an exact comparison.
             return MoveBy::create(0.37f, {10.f, 20.f});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10.1f + 10.f, 20.2f + 20.f)); }},
        {"jump to",
         [] {
             return JumpTo::create(0.2f, {50.f, 60.f}, 80.f, 1);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(50.f, 60.f)); }},
        {"jump in place", [] { return JumpBy::create(0.2f, {}, 80.f, 3); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10.1f, 20.2f)); }},
        {"bezier to",
         [] {
             return BezierTo::create(1.f, {{120.f, 740.f}, {220.f, 540.f}, {333.3f, -20.f}});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(333.3f, -20.f)); }},
        {"scale to", [] { return ScaleTo::create(0.37f, 1.1f); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.1f);
             EXPECT_EQ(n.getScaleY(), 1.1f);
         }},
        {"scale by", [] { return ScaleBy::create(0.37f, 2.f, -1.f); },
         [](Node& n) {
             // Scaling by a factor multiplies the starting 0.8: times 2 gives 1.6 and times -1
             // gives -0.8, so a mirrored axis has to survive.
             EXPECT_EQ(n.getScaleX(), 1.6f);
             EXPECT_EQ(n.getScaleY(), -0.8f);
         }},
        {"rotate to", [] { return RotateTo::create(0.6f, -60.f); }, [](Node& n) { EXPECT_EQ(n.getRotation(), -60.f); }},
        {"rotate by", [] { return RotateBy::create(0.8f, 20.f); }, [](Node& n) { EXPECT_EQ(n.getRotation(), 10.f); }},
        {"fade to 254", [] { return FadeTo::create(0.4f, 254); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 254); }},
        {"fade out", [] { return FadeOut::create(0.4f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fade in", [] { return FadeIn::create(0.4f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"tint to",
         [] {
             return TintTo::create(0.4f, {255, 0, 0});
         },
         [](Node& n) {
             EXPECT_EQ(n.getColor(), (Color3B{255, 0, 0}));
         }},
        {"tint by", [] { return TintBy::create(0.4f, -100, 300, 0); },
         [](Node& n) {
             // From {100, 200, 46} the sums are 0, 500 and 46; the green one is held at 255 rather
             // than wrapping round in its byte.
             EXPECT_EQ(n.getColor(), (Color3B{0, 255, 46}));
         }},
        {"eased in and out",
         [] {
             return easeInOut(MoveTo::create(1.f, {80.f, 1858.f}), 3.f);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(80.f, 1858.f)); }},
        {"sine eased", [] { return sineInOut(RotateBy::create(0.8f, 20.f)); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), 10.f); }},
        {"back out", [] { return Ease::create(ScaleTo::create(0.3f, 1.f), Easing::BackOut); },
         [](Node& n) { EXPECT_EQ(n.getScaleX(), 1.f); }},
        {"elastic out",
         [] {
             return Ease::create(MoveTo::create(0.5f, {7.f, 7.f}), Easing::ElasticOut);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7.f, 7.f)); }},
        {"bounce out",
         [] {
             return Ease::create(MoveTo::create(0.5f, {7.f, 7.f}), Easing::BounceOut);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7.f, 7.f)); }},
        {"blink keeps the visibility", [] { return Blink::create(0.5f, 3); },
         [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"repeat",
         [] {
             // Three rounds of 1 added to 10.1 give 13.1. Each round adds to the rounded result of
             // the one before, hence the tolerance here.
             return Repeat::create(MoveBy::create(0.1f, {1.f, 0.f}), 3);
         },
         [](Node& n) { EXPECT_NEAR(n.getPositionX(), 13.1f, 1e-4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = added();
        node->setPosition(10.1f, 20.2f);
        node->setScale(0.8f);
        // The relative cases depend on these start values: turning by 20 from -10 must end at 10.
        // Changing one means recomputing the expected values in the table.
        node->setRotation(-10.f);
        node->setOpacity(17);
        node->setColor({100, 200, 46});
        node->runAction(c.make());
        // The longest action in the table lasts 1 s, so 1.2 s finishes each of them and also shows
        // that the end value stays put afterwards.
        seconds(1.2);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.check(*node);
        node->removeFromParent();
    }
}

TEST_F(ActionTest, ZeroAndNegativeDurationsFinishOnTheirFirstStep) {
    // Both durations must skip straight to the end value; dividing elapsed time by zero, or by a
    // negative length, would give no usable progress.
    for (float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        auto node = added();
        node->runAction(MoveTo::create(duration, {5.f, 6.f}));
        node->runAction(FadeTo::create(duration, 254));
        // A sequence of two empty steps has to pass through both within the same frame, or the
        // scale would still be unchanged after frames(1).
        node->runAction(Sequence::create({DelayTime::create(duration), ScaleTo::create(duration, 3.f)}));
        frames(1);
        EXPECT_EQ(node->getPosition(), Vec2(5.f, 6.f));
        EXPECT_EQ(node->getOpacity(), 254);
        EXPECT_EQ(node->getScale(), 3.f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, MovesOnOneNodeAddUp) {
    // A release's flight: a curve to the floor of the first row, and from 0.6 s on a drop by two rows.
    auto node = added();
    node->setPosition(284.f, 1552.f);
    // The curve has a fixed target at y 980, yet the drop must still count: 980 - 480 = 500. That
    // holds only while a running move keeps what other moves have added instead of overwriting the
    // position.
    node->runAction(BezierTo::create(1.f, {{394.f, 1740.f}, {494.f, 1540.f}, {514.f, 980.f}}));
    node->runAction(Sequence::create({DelayTime::create(0.6f), MoveBy::create(0.4f, {0.f, -480.f})}));
    seconds(0.5);
    float midwayX = node->getPositionX();
    seconds(0.7);
    EXPECT_NEAR(node->getPositionX(), 514.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 500.f, 1e-3);
    EXPECT_GT(midwayX, 284.f);

    // Two moves by at once, and a jump on top of a walk.
    auto walker = added();
    walker->runAction(MoveBy::create(1.2f, {-80.f, 0.f}));
    walker->runAction(MoveBy::create(0.6f, {0.f, 30.f}));
    walker->runAction(JumpBy::create(0.2f, {}, 80.f, 1));
    // Six frames are 0.1 s, halfway through the jump. The upward move has given only 5 of its 30
    // by then, so a height above 30 has to come from the jump.
    frames(6);
    EXPECT_GT(walker->getPositionY(), 30.f); // in the air, above what the straight moves give
    seconds(1.3);
    EXPECT_NEAR(walker->getPositionX(), -80.f, 1e-3);
    EXPECT_NEAR(walker->getPositionY(), 30.f, 1e-3);
}

TEST_F(ActionTest, ParallelGroupLastsAsLongAsItsLongestMember) {
    auto node = added();
    bool after = false;
    node->runAction(Sequence::create(
        {Spawn::create({FadeIn::create(0.2f), ScaleTo::create(0.4f, 0.5f), MoveBy::create(1.0f, {100.f, 0.f})}),
         CallFunc::create([&] { after = true; })}));
    // Starting from transparent means the 255 checked below has to come from the fade.
    node->setOpacity(0);
    // At 0.5 s the fade and the scaling are over but the 1 s move is not, so the callback behind
    // the group must still be waiting.
    seconds(0.5);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getScale(), 0.5f);
    EXPECT_FALSE(after);
    seconds(0.55);
    EXPECT_TRUE(after);
    EXPECT_EQ(node->getPositionX(), 100.f);
}

TEST_F(ActionTest, InstantStepsRunInOneTickEvenWhenTheFirstPausesTheEngine) {
    auto node = added();
    std::vector<int> order;
    node->runAction(Sequence::create({
        CallFunc::create([&] {
            order.push_back(1);
            Director::instance().pause();
        }),
        CallFunc::create([&] { order.push_back(2); }),
        Hide::create(),
        DelayTime::create(0.5f),
        CallFunc::create([&] { order.push_back(3); }),
    }));
    // Pausing takes effect after the current tick: the second callback and the hiding still run,
    // and the sequence stops at the first step that needs time.
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(node->isVisible());
    frames(60); // paused: nothing moves on
    EXPECT_EQ(order.size(), 2u);
    Director::instance().resume();
    seconds(0.6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTest, StoppingANodesActionsReachesNeitherChildrenNorTimers) {
    auto parent = added();
    auto child = Node::create();
    parent->addChild(child);
    int ticks = 0;
    parent->schedule("tick", 0.1f, [&](float) { ++ticks; });
    parent->runAction(MoveBy::create(1.f, {100.f, 0.f}));
    child->runAction(MoveBy::create(1.f, {100.f, 0.f}));
    // After 0.1 s the parent has moved about 10 of its 100, which is where the stop must leave it;
    // the child's own move goes on to 100.
    frames(6);
    parent->stopAllActions();
    seconds(1.0);
    EXPECT_LT(parent->getPositionX(), 20.f);
    EXPECT_EQ(child->getPositionX(), 100.f);
    // The timer runs for about 1.1 s at 0.1 s intervals, so asking for 10 ticks leaves room for
    // one falling past the end.
    EXPECT_GE(ticks, 10);
}

TEST_F(ActionTest, CallbacksMayStopTheirNodeRestartActionsOrRemoveIt) {
    auto node = added();
    bool reached = false;
    // The first callback stops the very sequence that is calling it, so the sequence must survive
    // that call and yet not go on to its second step.
    node->runAction(Sequence::create(
        {CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { reached = true; })}));
    frames(2);
    EXPECT_FALSE(reached);

    // A wandering step: stop everything, then start the next step from inside the last one.
    int steps = 0;
    // The function captures itself by reference, so it must outlive the actions that call it. The
    // limit of three steps ends the chain at about 0.2 s, well within the second simulated below.
    std::function<void()> wander = [&] {
        ++steps;
        node->stopAllActions();
        if (steps < 3)
            node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(wander)}));
    };
    wander();
    seconds(1.0);
    EXPECT_EQ(steps, 3);

    // A short-lived effect removes itself; nothing holds it afterwards.
    std::weak_ptr<Node> effect;
    {
        auto spark = added();
        effect = spark;
        spark->runAction(Sequence::create({FadeOut::create(0.1f), RemoveSelf::create()}));
    }
    seconds(0.2);
    EXPECT_TRUE(effect.expired());
}

TEST_F(ActionTest, ActionsStartedDuringAFrameBeginWithTheNextOne) {
    auto node = added();
    auto late = added();
    node->runAction(CallFunc::create([&] { late->runAction(MoveBy::create(1.f, {60.f, 0.f})); }));
    // The new move must not get a share of the frame that started it, whatever order the two nodes
    // are updated in. The next frame then gives exactly 60 / 60 = 1.
    frames(1);
    EXPECT_EQ(late->getPositionX(), 0.f);
    frames(1);
    EXPECT_NEAR(late->getPositionX(), 1.f, 1e-4);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
    auto first = added();
    auto second = added();
    auto move = MoveBy::create(1.f, {60.f, 0.f});
    first->runAction(move);
    frames(6);
    // Handing a running action to another node takes it off the first, which stays at the 6 it
    // reached in six frames. The second gets the full 60, so the progress starts afresh.
    second->runAction(move);
    seconds(1.5);
    EXPECT_NEAR(first->getPositionX(), 6.f, 1e-3);
    EXPECT_NEAR(second->getPositionX(), 60.f, 1e-3);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsByTag) {
    auto node = added();
    auto blink = RepeatForever::create(Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f)}));
    blink->setTag(3);
    node->runAction(blink);
    auto move = MoveBy::create(1.f, {10.f, 0.f});
    move->setTag(4);
    node->runAction(move);
    EXPECT_EQ(node->getActionByTag(3), blink);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatsKeepTheirRhythm) {
    auto node = added();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })})));
    seconds(1.0);
    EXPECT_EQ(calls, 4);
    // Time left over from one round must carry into the next. If each round took 16 frames instead
    // of 15, the 600 frames in 10 s would hold only 37 calls, not 40.
    seconds(9.0);
    EXPECT_EQ(calls, 40);

    int pulses = 0;
    auto other = added();
    other->runAction(Repeat::create(
        Sequence::create({ScaleTo::create(0.4f, 2.f), ScaleTo::create(0.2f, 1.f), CallFunc::create([&] { ++pulses; })}),
        3));
    // One round lasts 0.6 s, so three end at 1.8 s; the remaining time would expose a fourth
    // pulse.
    seconds(2.0);
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(other->getScale(), 1.f);
}

TEST_F(ActionTest, SpeedScalesTime) {
    auto node = added();
    node->runAction(Speed::create(MoveBy::create(1.f, {10.f, 0.f}), 2.f));
    // At double speed the 1 s move takes 0.5 s, and the wrapper must finish with it rather than
    // wait out the original length.
    seconds(0.5);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Easing, CurvesStartAndEndExactly) {
    for (Easing e : {Easing::Linear, Easing::In, Easing::Out, Easing::InOut, Easing::SineIn, Easing::SineOut,
                     Easing::SineInOut, Easing::BackIn, Easing::BackOut, Easing::BackInOut, Easing::ElasticIn,
                     Easing::ElasticOut, Easing::ElasticInOut, Easing::BounceIn, Easing::BounceOut, Easing::BounceInOut,
                     Easing::ExponentialIn, Easing::ExponentialOut, Easing::ExponentialInOut}) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact equality matters because an eased action can land exactly on its target only if
        // its curve ends at exactly 1.
        EXPECT_EQ(ease(e, 0.f, 3.f), 0.f);
        EXPECT_EQ(ease(e, 1.f, 3.f), 1.f);
        float mid = ease(e, 0.5f, 3.f);
        // The wide bounds leave room for curves that swing below 0 or above 1 on the way, while
        // still catching a runaway value.
        EXPECT_GT(mid, -0.5f);
        EXPECT_LT(mid, 1.5f);
    }
    // With rate 3 the first half is (2t)^3 / 2: for t = 0.25 that is 0.125 / 2 = 0.0625.
    EXPECT_NEAR(ease(Easing::InOut, 0.25f, 3.f), 0.0625f, 1e-6);
    EXPECT_NEAR(ease(Easing::SineInOut, 0.5f), 0.5f, 1e-6);
    EXPECT_GT(ease(Easing::BackOut, 0.7f), 1.f); // overshoots, and the moves follow it
}

} // namespace
} // namespace engine::testing
