/*
 * Checks how a path of node names finds a node in a stack of trees, when a node counts as shown,
 * and which point a tap on a path aims at. Screen builds two bare trees and hands them over in
 * drawing order, with the overlay last. TapScreen puts touchable widgets into the director's own
 * scene, because aiming also asks the engine's hit test. Each test builds a fresh screen, so it
 * may hide or move nodes freely.
 */
#include "host/NodePath.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widget.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Node;
using engine::NodePtr;

NodePtr child(const NodePtr& parent, const std::string& name, bool visible = true) {
    auto node = Node::create();
    node->setName(name);
    node->setVisible(visible);
    parent->addChild(node);
    return node;
}

// scene: Panel_A { Box { Button_Close } }, Panel_B (hidden) { Button_Close }, Button_Close (z 5)
// overlay: Sheet (hidden) { Button_Close }
struct Screen {
    // Members are initialised in the order they are written, and the later ones name earlier ones
    // as parents, so a parent must stay above its children and both trees above roots.
    NodePtr scene = Node::create();
    NodePtr overlay = Node::create();
    NodePtr panelA = child(scene, "Panel_A");
    NodePtr box = child(panelA, "Box");
    NodePtr closeInA = child(box, "Button_Close");
    NodePtr panelB = child(scene, "Panel_B", false);
    NodePtr closeInB = child(panelB, "Button_Close");
    NodePtr sheet = child(overlay, "Sheet", false);
    NodePtr closeInSheet = child(sheet, "Button_Close");
    // The order is the drawing order: a match in the overlay counts as above one in the scene.
    std::array<NodePtr, 2> roots{scene, overlay};

    NodePtr find(std::string_view path) const { return host::findNodeByPath(roots, path); }
};

TEST(NodePath, EachNameIsFoundAtAnyDepthBelowTheOneBefore) {
    const Screen screen;
    // The path leaves out Box, which lies between the two names.
    EXPECT_EQ(screen.find("Panel_A/Button_Close"), screen.closeInA);
    EXPECT_EQ(screen.find("Panel_A/Box/Button_Close"), screen.closeInA);
    // A hidden node can still be found; being shown matters when several nodes match.
    EXPECT_EQ(screen.find("Panel_B/Button_Close"), screen.closeInB);
    EXPECT_EQ(screen.find("Box"), screen.box);
    // Names must run from the top down, and Box lies above Button_Close.
    EXPECT_EQ(screen.find("Button_Close/Box"), nullptr);
    EXPECT_EQ(screen.find("Panel_A/Panel_B"), nullptr);
    EXPECT_EQ(screen.find("Missing"), nullptr);
}

TEST(NodePath, TheTopmostShownMatchWins) {
    Screen screen;
    EXPECT_EQ(screen.find("Button_Close"), screen.closeInA) << "the only one shown";

    screen.sheet->setVisible(true);
    EXPECT_EQ(screen.find("Button_Close"), screen.closeInSheet) << "the overlay is drawn above the scene";

    screen.sheet->setVisible(false);
    const NodePtr onTop = child(screen.scene, "Button_Close");
    onTop->setLocalZOrder(5);
    // The panel is taken out and added again to give it z 10. The button inside it has no z order
    // of its own to beat 5; its panel is compared with the z 5 button, since those two are
    // siblings.
    screen.scene->removeChild(screen.panelA);
    screen.scene->addChild(screen.panelA, 10);
    EXPECT_EQ(screen.find("Button_Close"), screen.closeInA) << "drawn after the z 5 one";

    // Now none of the four matches is shown, so drawing order alone decides and the one in the
    // overlay wins.
    screen.panelA->setVisible(false);
    onTop->setVisible(false);
    EXPECT_EQ(screen.find("Button_Close"), screen.closeInSheet) << "none shown: the topmost";
}

TEST(NodePath, ShownNeedsEveryAncestorUpToARoot) {
    const Screen screen;
    EXPECT_TRUE(host::isNodeShown(*screen.closeInA, screen.roots));
    // The button's own flag is visible; its hidden panel is what makes it not shown.
    EXPECT_FALSE(host::isNodeShown(*screen.closeInB, screen.roots));
    EXPECT_FALSE(host::isNodeShown(*screen.closeInSheet, screen.roots));

    // The button and Box both stay visible, but the chain of parents now ends at Box, which is not
    // one of the roots.
    screen.box->removeFromParent();
    EXPECT_FALSE(host::isNodeShown(*screen.closeInA, screen.roots)) << "left the screen";
}

} // namespace

namespace {

// The origin of the frame is the widget's corner, not its centre: {100, 100, 200, 100} has its
// centre at 100 + 200 / 2 = 200 and 100 + 100 / 2 = 150.
std::shared_ptr<engine::Widget> widget(const NodePtr& parent, const std::string& name, engine::Rect frame) {
    auto made = engine::Widget::create();
    made->setName(name);
    made->setTouchEnabled(true);
    made->setPosition(frame.origin);
    made->setContentSize(frame.size);
    parent->addChild(made);
    return made;
}

// The real hit test reads the director's scene and overlay, so these run there.
struct TapScreen {
    engine::ScenePtr scene = engine::Scene::create();
    std::shared_ptr<engine::Widget> button = widget(scene, "Button_Buy", {100, 100, 200, 100});
    NodePtr title = child(button, "Text_Title");
    std::shared_ptr<engine::Widget> cover = widget(scene, "Panel_Cover", {600, 600, 300, 300});
    std::shared_ptr<engine::Widget> underCover = widget(scene, "Button_Under", {700, 700, 100, 100});
    NodePtr plain = child(scene, "Sprite_Logo");

    TapScreen() {
        // The cover spans 600 to 900 both ways and so contains Button_Under, at 700 to 800. That
        // button was added later, so the cover needs the higher z order to lie on top.
        cover->setLocalZOrder(10);
        // The title's position is relative to its button. Its centre is 50 + 50 = 100 and 25 + 25
        // = 50 inside the button, which is 200, 150 on the screen, the same as the button's
        // centre.
        title->setPosition(50, 25);
        title->setContentSize({100, 50});
        plain->setPosition(400, 1500);
        plain->setContentSize({100, 100});
        engine::Director::instance().runWithScene(scene);
        // A new, empty overlay keeps anything left by an earlier test from taking the taps.
        engine::Director::instance().setOverlay(Node::create());
    }
    // Holds either the point to tap or the reason why the node cannot be tapped.
    std::variant<engine::Vec2, std::string> aim(std::string_view path) const {
        const std::array<NodePtr, 2> roots{scene, engine::Director::instance().getOverlay()};
        return host::aimAt(roots, path);
    }
};

TEST(TapAim, APlayerTapsTheCentreOfWhatTheHitTestGivesIt) {
    const TapScreen screen;
    EXPECT_EQ(std::get<engine::Vec2>(screen.aim("Button_Buy")), engine::Vec2(200, 150));
    EXPECT_EQ(std::get<engine::Vec2>(screen.aim("Button_Buy/Text_Title")), engine::Vec2(200, 150))
        << "a tap on a button's title is a tap on the button";
}

TEST(TapAim, WhatAPlayerCannotTapIsRefusedWithTheReason) {
    const TapScreen screen;
    EXPECT_EQ(std::get<std::string>(screen.aim("Button_Under")), "Panel_Cover takes the tap");
    // The logo is a plain node and not a touchable widget. The point named is its centre: 400 + 50
    // and 1500 + 50.
    EXPECT_EQ(std::get<std::string>(screen.aim("Sprite_Logo")), "nothing takes a tap at 450 1550");
    EXPECT_EQ(std::get<std::string>(screen.aim("Missing")), "no node Missing");

    screen.button->setEnabled(false);
    EXPECT_EQ(std::get<std::string>(screen.aim("Button_Buy")), "Button_Buy is disabled");
    // The button is still disabled, so this also fixes which reason wins when both apply: hidden
    // comes before disabled.
    screen.button->setVisible(false);
    EXPECT_EQ(std::get<std::string>(screen.aim("Button_Buy")), "Button_Buy is hidden");
}

} // namespace
