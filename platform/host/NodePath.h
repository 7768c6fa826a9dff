// Finds a node on screen by a path of names, as the driver's commands name them: "Panel/Button_Close" is a node
// named Button_Close anywhere below a node named Panel anywhere below a root. Of several matches the topmost shown
// one wins (the one drawn last); of matches none of which is shown, the topmost.
#pragma once

#include "engine/Node.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace host {

// The roots in the order they are drawn: the running scene, then the overlay. Null roots are skipped.
engine::NodePtr findNodeByPath(std::span<const engine::NodePtr> roots, std::string_view path);

// Whether the node and its ancestors are visible, up to one of the roots (a node that has left them is not shown).
bool isNodeShown(const engine::Node& node, std::span<const engine::NodePtr> roots);

// Where a player would tap to reach the node at the path: its centre, after every scroll view above it has brought
// it into view. The reason instead when it is missing, hidden or disabled, or when the real hit test gives that
// point to something else (a tap on a button's title is a tap on the button).
std::variant<engine::Vec2, std::string> aimAt(std::span<const engine::NodePtr> roots, std::string_view path);

// The names from below its root down to the node, joined by /.
std::string pathOf(const engine::Node& node);

} // namespace host
