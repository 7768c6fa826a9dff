/*
 * Checks when timers, per-frame updates, actions and posted work run, and in what order. The tests
 * hang nodes in the fixture's scene, advance time by whole frames or by seconds, and count calls
 * or collect them in a string or list. Time moves only through those helpers, so the results do
 * not depend on the speed of the machine.
 */
#include "CoreFixture.h"

#include "engine/Action.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine::testing {
namespace {

using SchedulerTest = CoreTest;

TEST_F(SchedulerTest, IntervalsCountTimesAndDelays) {
    struct Case {
        const char* what;
        float interval;
        unsigned times;
        float delay;
        double run;
        int expected;
    };
    // The times column is the total number of calls. A delay comes before the first interval: with
    // 2 s of delay and 1 s between calls, the calls fall at 3, 4 and 5 s, which makes three. An
    // interval of 0 means once a frame, so 60 in a second.
    const Case cases[] = {
        {"every second for ten seconds", 1.f, Node::kForever, 0.f, 10.0, 10},
        {"every half second", 0.5f, Node::kForever, 0.f, 3.0, 6},
        {"once after a second", 1.f, 1, 0.f, 5.0, 1},
        {"three times", 0.2f, 3, 0.f, 5.0, 3},
        {"after a delay", 1.f, Node::kForever, 2.f, 5.0, 3},
        {"every frame", 0.f, Node::kForever, 0.f, 1.0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = added();
        int calls = 0;
        node->schedule(
            "key", c.interval, [&](float) { ++calls; }, c.times, c.delay);
        seconds(c.run);
        EXPECT_EQ(calls, c.expected);
        // The callback refers to this round's counter, so the node and its timer must go before
        // the counter does.
        node->removeFromParent();
    }
}

// Sixty floats of 1/60 need not add up to exactly 1, yet the call may come neither a frame early
// nor a frame late. The long run then shows that no error builds up: 6000 frames give exactly 100
// calls.
TEST_F(SchedulerTest, OneSecondTimerFiresOnTheSixtiethFrame) {
    auto node = added();
    int calls = 0;
    node->schedule("GOLD", 1.f, [&](float) { ++calls; });
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60 * 99);
    EXPECT_EQ(calls, 100);
}

// The replaced callback must never run, and cancelling the key on one node must leave the other
// node's timer alone.
TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItAndKeysArePerNode) {
    auto a = added();
    auto b = added();
    std::string last;
    a->schedule("AD", 1.f, [&](float) { last += "old "; });
    a->schedule("AD", 1.f, [&](float) { last += "a "; });
    b->schedule("AD", 1.f, [&](float) { last += "b "; });
    seconds(1.0);
    EXPECT_EQ(last, "a b ");
    a->unschedule("AD");
    EXPECT_FALSE(a->isScheduled("AD"));
    EXPECT_TRUE(b->isScheduled("AD"));
}

TEST_F(SchedulerTest, ACallbackMayReArmCancelOrRemoveItself) {
    auto node = added();
    std::vector<double> times;
    double now = 0.0;
    // The first call, at 0.1 s, replaces its own timer while running; the new one fires 0.5 s
    // later and cancels itself. Running on to 2 s would reveal a third call.
    node->schedule("tick", 0.1f, [&](float) {
        times.push_back(now);
        if (times.size() == 1)
            node->schedule("tick", 0.5f, [&](float) {
                times.push_back(now);
                node->unschedule("tick");
            });
    });
    for (int i = 0; i < 120; ++i) {
        now += kFrame;
        frames(1);
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.1, 1e-9);
    EXPECT_NEAR(times[1], 0.6, kFrame / 2);

    std::weak_ptr<Node> gone = node;
    Node* raw = node.get();
    // Captures a plain pointer because a shared one, stored in the node's own timer, would keep
    // the node alive. After the reset the scene holds the node, and removing it from inside its
    // callback must still let it be destroyed.
    node->schedule("end", 0.1f, [raw](float) { raw->removeFromParent(); });
    node.reset();
    seconds(0.2);
    EXPECT_TRUE(gone.expired());
}

// Records both the number of updates and the time they were given, so that skipped frames and
// wrong steps can be told apart.
struct Counter : Node {
    int updates = 0;
    float seen = 0.f;
    void update(float dt) override {
        ++updates;
        seen += dt;
    }
};

TEST_F(SchedulerTest, UpdateRunsOncePerFrameFromTheNextOn) {
    auto counter = std::make_shared<Counter>();
    added(counter);
    counter->scheduleUpdate();
    frames(10);
    EXPECT_EQ(counter->updates, 10);
    EXPECT_NEAR(counter->seen, 10 * kFrame, 1e-5);
    counter->unscheduleUpdate();
    frames(10);
    EXPECT_EQ(counter->updates, 10);
}

TEST_F(SchedulerTest, PauseStopsUpdatesActionsTimersAndPostedWorkAndLosesNoTime) {
    auto counter = std::make_shared<Counter>();
    added(counter);
    counter->scheduleUpdate();
    int ticks = 0, posted = 0;
    counter->schedule("tick", 1.f, [&](float) { ++ticks; });
    // Moves 120 in 2 s, so half a second brings it to 30, where the pause must hold it.
    counter->runAction(MoveBy::create(2.f, {120.f, 0.f}));
    seconds(0.5);
    Director::instance().pause();
    Director::instance().post([&] { ++posted; });
    seconds(30.0);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(posted, 0);
    EXPECT_NEAR(counter->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(Director::instance().getDeltaTime(), 0.f);

    // The paused half minute shows in no elapsed time: the timer still needs its other half second.
    Director::instance().resume();
    frames(1);
    EXPECT_EQ(posted, 1);
    EXPECT_NEAR(counter->seen, 31 * kFrame, 1e-4);
    // With the 31 frames before, this reaches about 0.97 s of running time, just short of the
    // timer's second; the next 0.1 s passes it.
    seconds(0.45);
    EXPECT_EQ(ticks, 0);
    seconds(0.1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> onMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            Director::instance().post([&, i] {
                order.push_back(i);
                if (std::this_thread::get_id() != mainThread)
                    onMain = false;
            });
    });
    // Once the worker has ended, all hundred pieces are queued, so a single frame must run them
    // all.
    worker.join();
    EXPECT_TRUE(order.empty());
    frames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(onMain);

    // Work posted by posted work waits for the next frame.
    int later = 0;
    Director::instance().post([&] { Director::instance().post([&] { ++later; }); });
    frames(1);
    EXPECT_EQ(later, 0);
    frames(1);
    EXPECT_EQ(later, 1);
}

// The 2 s spent outside the scene neither count towards the interval nor are made up for later: a
// full half second after joining brings one call.
TEST_F(SchedulerTest, TimersOfNodesOutsideTheRunningSceneWait) {
    auto node = Node::create();
    int calls = 0;
    node->schedule("wait", 0.5f, [&](float) { ++calls; });
    seconds(2.0);
    EXPECT_EQ(calls, 0);
    added(node);
    seconds(0.5);
    EXPECT_EQ(calls, 1);
}

// Work is expected to run in tree order, not in the order it was scheduled. The leaf's parent has
// no work of its own, so the leaf must be reached through it.
TEST_F(SchedulerTest, WorkDeepInTheTreeRunsInDrawOrderWhereverItMoves) {
    auto first = added();
    auto second = added();
    auto deep = Node::create();
    auto leaf = Node::create();
    deep->addChild(leaf);
    first->addChild(deep);
    std::string order;
    leaf->schedule("leaf", 0.f, [&](float) { order += "leaf "; });
    second->scheduleUpdate();
    auto shallow = Node::create();
    second->addChild(shallow);
    shallow->schedule("shallow", 0.f, [&](float) { order += "shallow "; });
    frames(1);
    EXPECT_EQ(order, "leaf shallow ");

    // Moved below the later branch, then out of the scene and back with its old parent.
    order.clear();
    second->addChild(deep);
    frames(1);
    EXPECT_EQ(order, "shallow leaf ");
    deep->removeFromParent();
    frames(1);
    // The string was not cleared, so this frame added only "shallow" while the leaf was out of the
    // scene.
    EXPECT_EQ(order, "shallow leaf shallow ");
    first->addChild(deep);
    order.clear();
    frames(1);
    EXPECT_EQ(order, "leaf shallow ");

    // Work that ends and comes back on the same node is found again.
    order.clear();
    leaf->unschedule("leaf");
    frames(1);
    leaf->runAction(CallFunc::create([&] { order += "action "; }));
    frames(1);
    // The first frame adds "shallow" alone; the second runs the new action on the leaf ahead of
    // it.
    EXPECT_EQ(order, "shallow action shallow ");
}

} // namespace
} // namespace engine::testing
