/*
 * Checks how the Director fits a design into a frame, swaps scenes, steps time and hands out its
 * clock, and that seeded random numbers repeat. The Director is one shared instance whose state
 * outlives a test, so the fixture ends and resumes it before each scene test, and the plain
 * ViewFit tests set the frame and design they need themselves. Time moves only when a test calls
 * step, directly or through frames and seconds, so results do not depend on the speed of the
 * machine.
 */
#include "CoreFixture.h"

#include "engine/Action.h"
#include "engine/Clock.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using DirectorTest = CoreTest;

TEST(ViewFit, FixedWidthFollowsTheAspectAndLetterboxKeepsTheDesign) {
    struct Case {
        Size frame;
        Size design;
        ViewFit fit;
        Size visible;
        Rect viewport;
    };
    // FixedWidth keeps the width of 1080 and derives the height: 1080 * 1200 / 540 = 2400.
    // Letterbox takes the smaller scale: for 1200 x 1900 that is 1900 / 1920, so the width is
    // 1068.75, rounded to 1069. The offset comes from the rounded size: (2436 - 2333) / 2 = 51.5
    // gives 52, where the unrounded 2333.33 would give 51.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, ViewFit::FixedWidth, {1080, 1920}, {0, 0, 1080, 1920}},
        {{540, 1200}, {1080, 1920}, ViewFit::FixedWidth, {1080, 2400}, {0, 0, 540, 1200}},
        {{1200, 1900}, {1080, 1920}, ViewFit::FixedWidth, {1080, 1710}, {0, 0, 1200, 1900}},
        {{1200, 1900}, {1080, 1920}, ViewFit::Letterbox, {1080, 1920}, {66, 0, 1069, 1900}},
        {{1125, 2436}, {1080, 2240}, ViewFit::Letterbox, {1080, 2240}, {0, 52, 1125, 2333}},
    };
    Director& director = Director::instance();
    for (const auto& c : cases) {
        // The frame goes first, because the visible size is worked out when the design is set and
        // a later change of frame leaves it alone.
        director.setFrameSize(c.frame);
        director.setDesignResolution(c.design, c.fit);
        EXPECT_FLOAT_EQ(director.getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(director.getVisibleSize().height, c.visible.height);
        EXPECT_EQ(director.getViewport(), c.viewport) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(ViewFit, AFrameResizedAfterTheFitShowsTheSameDesignWholeBetweenBands) {
    Director& director = Director::instance();
    director.setFrameSize({540, 960});
    director.setDesignResolution({1080, 1920}, ViewFit::FixedWidth);
    // A window point (top left origin, pixels) in design units (bottom left origin).
    EXPECT_EQ(director.frameToDesign({0, 960}), Vec2(0, 0));
    // The scale is a half, so 270 pixels are 540 units, and the top edge of the window is the
    // highest design y.
    EXPECT_EQ(director.frameToDesign({270, 0}), Vec2(540, 1920));

    struct Case {
        Size frame;
        Rect viewport;
    };
    const Case cases[] = {
        {{1000, 960}, {230, 0, 540, 960}},   // wider: bands left and right
        {{540, 1200}, {0, 120, 540, 960}},   // taller: bands above and below
        {{1000, 1000}, {219, 0, 563, 1000}}, // the edges fall on whole pixels
    };
    for (const auto& c : cases) {
        director.setFrameSize(c.frame);
        EXPECT_EQ(director.getVisibleSize(), Size(1080, 1920)) << "the scenes keep the area they were laid out in";
        EXPECT_EQ(director.getViewport(), c.viewport);
        const Rect& v = c.viewport;
        EXPECT_EQ(director.frameToDesign({v.minX(), v.maxY()}), Vec2(0, 0));
        EXPECT_EQ(director.frameToDesign({v.maxX(), v.minY()}), Vec2(1080, 1920));
        // Points are not clamped to the viewport, so one pixel to its left gives a negative x.
        EXPECT_LT(director.frameToDesign({v.minX() - 1, v.minY() - 1}).x, 0.f) << "a band lies outside";
        EXPECT_EQ(director.designToFrame({1080, 0}), Vec2(v.maxX(), v.maxY()));
    }
}

TEST_F(DirectorTest, ReplacementWaitsForTheFrameEndAndTheOldSceneStopsAtOnce) {
    Director& director = Director::instance();
    auto old = scene;
    // A plain pointer for the timer to compare with. A shared pointer captured in a timer that the
    // scene itself holds would keep the scene alive, and oldWatch could not expire.
    const Scene* oldScene = old.get();
    std::weak_ptr<Scene> oldWatch = old;
    int oldTicks = 0, newTicks = 0;
    bool replacedDuringFrame = false;
    auto next = Scene::create();
    old->schedule("tick", 0.f, [&](float) {
        ++oldTicks;
        director.replaceScene(next, 0.4f);
        replacedDuringFrame = director.getRunningScene().get() == oldScene && director.hasPendingScene();
    });
    next->schedule("tick", 0.f, [&](float) { ++newTicks; });
    // Both the fixture's and the local reference go, so that the scene's end depends on the
    // Director alone.
    scene.reset();
    old.reset();
    frames(1);
    EXPECT_TRUE(replacedDuringFrame);
    EXPECT_EQ(director.getRunningScene(), next);
    EXPECT_FALSE(director.hasPendingScene());
    EXPECT_TRUE(director.isInTransition());
    ASSERT_FALSE(oldWatch.expired()); // still drawn while it fades
    EXPECT_FALSE(oldWatch.lock()->isRunning());
    // The new scene gets exactly ten ticks for ten frames, so it was not ticked in the frame that
    // brought it in.
    frames(10);
    EXPECT_EQ(oldTicks, 1);
    EXPECT_EQ(newTicks, 10);
    // 24 more frames make 34 since the swap, about 0.57 s, which is past the fade of 0.4 s.
    seconds(0.4);
    EXPECT_TRUE(oldWatch.expired());
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorTest, ANewScenesActionsAndTimersStartWhenItEnters) {
    Director& director = Director::instance();
    auto next = Scene::create();
    auto layer = Layer::create();
    next->addChild(layer);
    layer->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    int calls = 0;
    layer->schedule("once", 0.5f, [&](float) { ++calls; });
    seconds(2.0); // made, not yet running
    EXPECT_EQ(layer->getPositionX(), 0.f);
    director.replaceScene(next);
    // The swap comes at the end of this frame, so the action has not moved the layer yet.
    frames(1);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(layer->getPositionX(), 0.f);
    // 30 frames at one unit a frame give x = 30, and the half-second timer comes due for the first
    // time.
    seconds(0.5);
    EXPECT_NEAR(layer->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, SceneReplacementGoesOnWhilePaused) {
    Director& director = Director::instance();
    director.pause();
    auto next = Scene::create();
    director.replaceScene(next);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), next);
    EXPECT_TRUE(director.isPaused());
}

TEST_F(DirectorTest, TimeInTheBackgroundIsNotGameTime) {
    Director& director = Director::instance();
    auto node = added();
    int ticks = 0;
    node->schedule("tick", 1.f, [&](float) { ++ticks; });
    // Half of the timer's second has passed. The hour below must add nothing, so the last half
    // second completes it with a single tick.
    seconds(0.5);
    director.stopAnimation();
    director.startAnimation();
    director.step(3600.0); // the host's first frame after an hour away
    EXPECT_EQ(ticks, 0);
    seconds(0.5);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, TheHandedInClockIsTheOneTheGameReads) {
    Director& director = Director::instance();
    auto clock = std::make_shared<ManualClock>(1'700'000'000.0);
    director.setClock(clock);
    // Exact comparison works here: a double holds these whole and half seconds without rounding.
    EXPECT_EQ(director.getClock().now(), 1'700'000'000.0);
    clock->advance(90.5);
    EXPECT_EQ(director.getClock().now(), 1'700'000'090.5);
    director.setClock(nullptr); // back to the system's
    EXPECT_GT(director.getClock().now(), 1'700'000'000.0);
}

TEST(RandomSource, TheSameSeedRepeatsTheSameRun) {
    // a and b must make the same draws in the same order to stay in step. c differs by its seed,
    // and one differing number in the run is enough.
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.integer(0, 99);
        EXPECT_EQ(x, b.integer(0, 99));
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 99);
        float f = a.real(90.f, 820.f);
        EXPECT_EQ(f, b.real(90.f, 820.f));
        EXPECT_GE(f, 90.f);
        EXPECT_LT(f, 820.f);
        differs = differs || c.integer(0, 99) != x;
    }
    EXPECT_TRUE(differs);
    // Both bounds of integer are included, so a range of one value gives that value. With the
    // bounds reversed the first argument comes back. The upper bound of real is left out, as the
    // loop checks.
    EXPECT_EQ(a.integer(5, 5), 5);
    EXPECT_EQ(a.integer(5, 1), 5);
    // Every value of a small range comes up.
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i)
        ++seen[a.integer(1, 3) - 1];
    // 300 draws over three values average 100 each. The seed is fixed, so the counts are the same
    // on each run.
    for (int n : seen)
        EXPECT_GT(n, 50);
}

} // namespace
} // namespace engine::testing
