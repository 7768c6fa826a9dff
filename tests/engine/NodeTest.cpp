/*
 * Checks the node tree: the order and lookup of children, ownership, cloning, conversion between
 * node and world space, cascading opacity and colour, and entering and leaving the scene. Most
 * tests build loose nodes and need no fixture. Those based on CoreTest pass a node to added, which
 * makes it enter and run. Parents hold their children by shared pointer while a child refers to
 * its parent by plain pointer, and several tests guard what follows from that.
 */
#include "CoreFixture.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing {
namespace {

// Gives the names in the order the parent stores its children, which the tests compare as the draw
// order.
std::vector<std::string> namesOf(const Node& parent) {
    std::vector<std::string> names;
    for (const NodePtr& child : parent.getChildren())
        names.push_back(child->getName());
    return names;
}

NodePtr named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

// By z the order is d at -1, then b and e at 0, then a and c at 1. Nodes of equal z keep the order
// in which they were added.
TEST(NodeTree, ChildrenKeepDrawOrderByZThenInsertion) {
    auto parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -1);
    parent->addChild(named("e"), 0);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

    // A new z-order puts the node above the others of that z-order.
    parent->getChildByName("a")->setLocalZOrder(0);
    // The list reads as before, but a has moved from the front of z 1 to the end of z 0, behind b
    // and e.
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    parent->getChildByName("b")->setLocalZOrder(1);
    // Now b joins z 1 and goes behind c, which was there before it.
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST(NodeTree, LookupByNameFollowsRenamesAndCoversDirectChildrenOnly) {
    auto parent = Node::create();
    auto child = named("Button_Old");
    parent->addChild(child);
    child->addChild(named("Deep"));
    child->setName("Button_New");
    EXPECT_EQ(parent->getChildByName("Button_Old"), nullptr);
    EXPECT_EQ(parent->getChildByName("Button_New"), child);
    EXPECT_EQ(parent->getChildByName("Deep"), nullptr);
    // An assertion that ends the test, since the next line uses the result.
    ASSERT_NE(parent->findDescendant("Deep"), nullptr);
    EXPECT_EQ(parent->findDescendant("Deep")->getParent(), child.get());
}

// The weak pointer watches the node without keeping it alive. After the inner block only the first
// parent owns it, so its survival depends on how the move is done.
TEST(NodeTree, MovingToAnotherParentKeepsTheNodeAlive) {
    auto first = Node::create();
    auto second = Node::create();
    std::weak_ptr<Node> watch;
    {
        auto child = named("moving");
        watch = child;
        first->addChild(child);
    }
    // The shared pointer returned by the lookup holds the node while it changes parents. Adding it
    // to the second parent also takes it out of the first.
    second->addChild(first->getChildByName("moving"));
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(watch.lock()->getParent(), second.get());
    second->removeAllChildren();
    EXPECT_TRUE(watch.expired());
}

// A node under its own descendant would be a ring of shared pointers that is never freed, and
// walks up or down the tree would not end. The node itself and null are refused in the same way.
TEST(NodeTree, RefusesToMakeANodeItsOwnDescendant) {
    auto root = Node::create();
    auto child = Node::create();
    root->addChild(child);
    EXPECT_THROW(child->addChild(root), std::invalid_argument);
    EXPECT_THROW(child->addChild(child), std::invalid_argument);
    EXPECT_THROW(root->addChild(nullptr), std::invalid_argument);
}

// The child outlives its parent here, so the plain pointer to the parent has to be cleared when
// the parent goes, or it would dangle.
TEST(NodeTree, ParentGoingAwayLeavesChildrenWithoutAParent) {
    auto child = Node::create();
    {
        auto parent = Node::create();
        parent->addChild(child);
    }
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(CoreTest, CloneIsDeepWithEveryPropertyAndNoActions) {
    auto original = named("row");
    original->setPosition(10, 20);
    original->setOpacity(254);
    original->setColor({1, 2, 3});
    original->setTag(7);
    original->setVisible(false);
    auto inner = named("inner");
    inner->setScale(2.f, 3.f);
    original->addChild(inner, 5);
    // The original enters the scene and gets an action and a timer, so the checks below show that
    // the copy leaves these behind, along with the parent.
    added(original);
    original->runAction(MoveBy::create(1.f, {100, 0}));
    original->schedule("tick", 1.f, [](float) {});

    NodePtr copy = original->clone();
    EXPECT_EQ(copy->getName(), "row");
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getOpacity(), 254);
    EXPECT_EQ(copy->getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(copy->isScheduled("tick"));
    auto copiedInner = copy->getChildByName("inner");
    ASSERT_NE(copiedInner, nullptr);
    // The inner node must be a new one with equal values; sharing it would let a change to the
    // copy reach the original.
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copiedInner->getScaleY(), 3.f);
    EXPECT_EQ(copiedInner->getLocalZOrder(), 5);
}

// The last two fields are one point seen from both sides, in the node's own space and in the
// world, so each case is checked in both directions.
struct TransformCase {
    const char* what;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, world;
};

TEST(NodeSpace, NodeToWorldAndBack) {
    // Origin bottom left, y up; rotation clockwise on screen.
    const TransformCase cases[] = {
        {"plain", {100, 200}, {0, 0}, {50, 50}, 1, 1, 0, {10, 5}, {110, 205}},
        {"centred anchor", {100, 200}, {0.5f, 0.5f}, {50, 40}, 1, 1, 0, {25, 20}, {100, 200}},
        {"scaled about the anchor", {100, 200}, {0.5f, 0.5f}, {50, 40}, 2, 3, 0, {50, 40}, {150, 260}},
        {"mirrored", {0, 0}, {0.5f, 0}, {10, 10}, -1, 1, 0, {10, 0}, {-5, 0}},
        {"quarter turn clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {0, 10}, {10, 0}},
        {"turned back", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, {10, 0}, {0, 10}},
    };
    // In the scaled case, the local point (50, 40) lies (25, 20) from the centred anchor. Scaling
    // by 2 and 3 gives (50, 60), and adding the position (100, 200) gives (150, 260).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = Node::create();
        parent->setPosition(0, 0);
        auto node = Node::create();
        parent->addChild(node);
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        Vec2 back = node->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

// The button's box starts at 10 - 50 = -40 and 0 - 25 = -25. Doubled and moved by the parent, that
// is 300 - 80 = 220 and 400 - 50 = 350, with a size of 200 by 100.
TEST(NodeSpace, WorldBoundingBoxAndHitTestFollowAncestors) {
    auto parent = Node::create();
    parent->setPosition(300, 400);
    parent->setScale(2.f);
    auto button = Node::create();
    button->setContentSize({100, 50});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(10, 0);
    parent->addChild(button);
    EXPECT_EQ(button->getBoundingBox(), Rect(-40, -25, 100, 50));
    EXPECT_EQ(button->getWorldBoundingBox(), Rect(220, 350, 200, 100));
    EXPECT_TRUE(button->hitTest({221, 351}));
    // This is the top right corner itself, 220 + 200 and 350 + 100, so the edge counts as a hit.
    EXPECT_TRUE(button->hitTest({420, 450}));
    EXPECT_FALSE(button->hitTest({219, 400}));
    // A flattened node covers nothing, not everything.
    button->setScale(0.f);
    // The point is where the button's anchor lies in the world, 300 + 2 * 10 and 400, the one
    // place a node of zero scale could still be said to cover.
    EXPECT_FALSE(button->hitTest({320, 400}));
}

TEST(NodeLook, OpacityAndColourCascadeAsEightBitStates) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(254);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getOpacity(), 254); // its own state is untouched by the parent's
    // 254 * 128 / 255 is about 127.5 and is shown as 127. Colour channels multiply the same way,
    // so the green of 255 under 128 gives 128, and the blue under 0 gives 0.
    EXPECT_EQ(child->getDisplayedOpacity(), 127);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

// Writes its enter and exit to a log shared by several nodes. The log must be set before the node
// enters, and must outlive it.
struct Recorder : Node {
    std::vector<std::string>* log = nullptr;
    // The base call comes first and lets the children enter, so a child is logged before its
    // parent. On exit the line is written before the base call, which turns the order round.
    void onEnter() override {
        Node::onEnter();
        log->push_back("enter " + getName());
    }
    void onExit() override {
        log->push_back("exit " + getName());
        Node::onExit();
    }
};

TEST_F(CoreTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    auto outer = std::make_shared<Recorder>();
    outer->log = &log;
    outer->setName("outer");
    auto inner = std::make_shared<Recorder>();
    inner->log = &log;
    inner->setName("inner");
    outer->addChild(inner);
    // Adding a child to a parent that isn't in the running scene makes neither of them enter.
    EXPECT_TRUE(log.empty());
    added(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"enter inner", "enter outer"}));
    EXPECT_TRUE(inner->isRunning());
    outer->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter inner", "enter outer", "exit outer", "exit inner"}));
    EXPECT_FALSE(inner->isRunning());
}

} // namespace
} // namespace engine::testing
