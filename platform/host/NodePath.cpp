/*
 * Turns a path of names into a node, and a node into the point where a tap reaches it. The path is
 * split at the slashes, Matcher collects every node that fits, and DrawOrder ranks them so that
 * findNodeByPath can choose one. aimAt then checks that node, scrolls it into view and asks the
 * engine's hit test who would take the tap. A root's own name is never matched, only those below
 * it.
 */
#include "host/NodePath.h"

#include "engine/InputDispatcher.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host {
namespace {

std::vector<std::string_view> namesOf(std::string_view path) {
    std::vector<std::string_view> names;
    // With <= an empty last name is kept: "Panel/" gives "Panel" and "", and an empty path gives
    // one empty name. So there is always a names[0] for the search to read.
    for (std::size_t start = 0; start <= path.size();) {
        const auto end = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Every node below the roots, numbered in the order they are drawn.
class DrawOrder {
public:
    explicit DrawOrder(std::span<const engine::NodePtr> roots) {
        for (const auto& root : roots)
            if (root)
                number(*root);
    }
    // Throws std::out_of_range for a node that was not below the roots when the order was built.
    std::size_t of(const engine::Node& node) const { return order.at(&node); }

private:
    void number(const engine::Node& node) {
        // A parent is numbered before its children, and a later sibling after the whole subtree of
        // an earlier one; a higher number therefore means nearer the top.
        order.emplace(&node, order.size());
        for (const auto& child : node.getChildren())
            number(*child);
    }
    std::unordered_map<const engine::Node*, std::size_t> order;
};

class Matcher {
public:
    explicit Matcher(std::vector<std::string_view> pathNames) : names(std::move(pathNames)) {}

    // Looks for names[depth] at any level below the node; depth counts the names already matched.
    void searchBelow(const engine::Node& node, std::size_t depth) {
        for (const auto& child : node.getChildren()) {
            if (child->getName() == names[depth]) {
                if (depth + 1 == names.size())
                    add(child);
                else
                    searchBelow(*child, depth + 1);
            }
            // Goes on below a match too, with the same name still wanted, so that a Panel inside
            // another Panel is found as well.
            searchBelow(*child, depth);
        }
    }

    const std::vector<engine::NodePtr>& found() const { return matches; }

private:
    void add(const engine::NodePtr& node) {
        // One node can be reached in several ways: for "A/B" in A > A > B, both A nodes lead to
        // the same B.
        if (seen.insert(node.get()).second)
            matches.push_back(node);
    }

    std::vector<std::string_view> names;
    std::vector<engine::NodePtr> matches;
    std::unordered_set<const engine::Node*> seen;
};

bool isAncestorOrSelf(const engine::Node& ancestor, const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent())
        if (at == &ancestor)
            return true;
    return false;
}

double rounded(float value) {
    return std::round(static_cast<double>(value) * 100) / 100;
}

} // namespace

engine::NodePtr findNodeByPath(std::span<const engine::NodePtr> roots, std::string_view path) {
    Matcher matcher(namesOf(path));
    for (const auto& root : roots)
        if (root)
            matcher.searchBelow(*root, 0);
    if (matcher.found().empty())
        return nullptr;

    const DrawOrder order(roots);
    engine::NodePtr topmost;
    engine::NodePtr topmostShown;
    for (const auto& node : matcher.found()) {
        if (!topmost || order.of(*node) > order.of(*topmost))
            topmost = node;
        if (isNodeShown(*node, roots) && (!topmostShown || order.of(*node) > order.of(*topmostShown)))
            topmostShown = node;
    }
    // A hidden match is still returned, which lets aimAt say "is hidden" rather than "no node".
    return topmostShown ? topmostShown : topmost;
}

bool isNodeShown(const engine::Node& node, std::span<const engine::NodePtr> roots) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        // Tested before the comparison with the roots, so a hidden root hides everything below it.
        if (!at->isVisible())
            return false;
        for (const auto& root : roots)
            if (root.get() == at)
                return true;
    }
    return false;
}

std::variant<engine::Vec2, std::string> aimAt(std::span<const engine::NodePtr> roots, std::string_view path) {
    const auto node = findNodeByPath(roots, path);
    if (!node)
        return fmt::format("no node {}", path);
    if (!isNodeShown(*node, roots))
        return fmt::format("{} is hidden", path);
    if (!engine::isNodeEnabled(*node))
        return fmt::format("{} is disabled", path);
    engine::scrollIntoView(*node);
    // Measured after the scrolling, which may have moved the node.
    const engine::Vec2 centre = node->getWorldBoundingBox().center();
    const auto target = engine::findTouchTarget(centre);
    if (!target)
        return fmt::format("nothing takes a tap at {} {}", rounded(centre.x), rounded(centre.y));
    // The target may be the node or an ancestor, as when a title lies in a button; a child of the
    // node that takes the tap counts as something else.
    if (!isAncestorOrSelf(*target, *node))
        return fmt::format("{} takes the tap", pathOf(*target));
    return centre;
}

std::string pathOf(const engine::Node& node) {
    std::string path = node.getName();
    // Stops short of the node without a parent, so the result can be searched for again: Root >
    // Panel > Button_Close gives "Panel/Button_Close". A root alone gives its own name.
    for (const engine::Node* at = node.getParent(); at && at->getParent(); at = at->getParent())
        path = at->getName() + "/" + path;
    return path;
}

} // namespace host
