// Finding the nodes of a layout by name, for the scenes. A node that a layout must have and lacks is a fault of the
// layout: it fails with the node's name and the kind that was needed, never with a null pointer.
#pragma once
#include "engine/Error.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <string_view>

namespace scenes {

// The first node of that name below `parent`, of kind T; throws engine::ResourceError when there is none.
template <class T = engine::Node>
T& need(const engine::Node& parent, std::string_view name) {
    auto found = parent.findDescendant<T>(name);
    if (!found)
        throw engine::ResourceError(parent.getName(), "has no " + std::string(name) + " of the kind needed");
    return *found;
}

// A direct child of `parent` of that name and kind; cheaper than `need` where the layout puts the node right below.
// Asked of every object on the board each frame, so the child is cast as it is, without a second shared copy.
template <class T = engine::Node>
T& needChild(const engine::Node& parent, std::string_view name) {
    const engine::NodePtr child = parent.getChildByName(name);
    T* found = dynamic_cast<T*>(child.get());
    if (!found)
        throw engine::ResourceError(parent.getName(), "has no child " + std::string(name) + " of the kind needed");
    return *found;
}

// The same as `need`, as a shared pointer, for nodes that are kept or handed on.
template <class T = engine::Node>
std::shared_ptr<T> needPtr(const engine::Node& parent, std::string_view name) {
    auto found = parent.findDescendant<T>(name);
    if (!found)
        throw engine::ResourceError(parent.getName(), "has no " + std::string(name) + " of the kind needed");
    return found;
}

} // namespace scenes
