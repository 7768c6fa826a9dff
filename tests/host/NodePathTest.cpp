#include "host/NodePath.h"

#include "engine/Node.h"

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
    NodePtr scene = Node::create();
    NodePtr overlay = Node::create();
    NodePtr panelA = child(scene, "Panel_A");
    NodePtr box = child(panelA, "Box");
    NodePtr closeInA = child(box, "Button_Close");
    NodePtr panelB = child(scene, "Panel_B", false);
    NodePtr closeInB = child(panelB, "Button_Close");
    NodePtr sheet = child(overlay, "Sheet", false);
    NodePtr closeInSheet = child(sheet, "Button_Close");
    std::array<NodePtr, 2> roots{scene, overlay};

    NodePtr find(std::string_view path) const { return host::findNodeByPath(roots, path); }
};

TEST(NodePath, EachNameIsFoundAtAnyDepthBelowTheOneBefore) {
    const Screen screen;
    EXPECT_EQ(screen.find("Panel_A/Button_Close"), screen.closeInA);
    EXPECT_EQ(screen.find("Panel_A/Box/Button_Close"), screen.closeInA);
    EXPECT_EQ(screen.find("Panel_B/Button_Close"), screen.closeInB);
    EXPECT_EQ(screen.find("Box"), screen.box);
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
    screen.scene->removeChild(screen.panelA);
    screen.scene->addChild(screen.panelA, 10);
    EXPECT_EQ(screen.find("Button_Close"), screen.closeInA) << "drawn after the z 5 one";

    screen.panelA->setVisible(false);
    onTop->setVisible(false);
    EXPECT_EQ(screen.find("Button_Close"), screen.closeInSheet) << "none shown: the topmost";
}

TEST(NodePath, ShownNeedsEveryAncestorUpToARoot) {
    const Screen screen;
    EXPECT_TRUE(host::isNodeShown(*screen.closeInA, screen.roots));
    EXPECT_FALSE(host::isNodeShown(*screen.closeInB, screen.roots));
    EXPECT_FALSE(host::isNodeShown(*screen.closeInSheet, screen.roots));

    screen.box->removeFromParent();
    EXPECT_FALSE(host::isNodeShown(*screen.closeInA, screen.roots)) << "left the screen";
}

} // namespace
