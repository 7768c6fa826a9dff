// Finds a node on screen by a path of names, as the driver's commands name them: "Panel/Button_Close" is a node
// named Button_Close anywhere below a node named Panel anywhere below a root. Of several matches the topmost shown
// one wins (the one drawn last); of matches none of which is shown, the topmost.
#pragma once

#include "engine/Node.h"

#include <span>
#include <string_view>

namespace host {

// The roots in the order they are drawn: the running scene, then the overlay. Null roots are skipped.
engine::NodePtr findNodeByPath(std::span<const engine::NodePtr> roots, std::string_view path);

// Whether the node and its ancestors are visible, up to one of the roots (a node that has left them is not shown).
bool isNodeShown(const engine::Node& node, std::span<const engine::NodePtr> roots);

} // namespace host
