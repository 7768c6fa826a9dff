// A scene is the root of what the Director runs; a layer is a full-screen node that screens derive from.
// Both start at the origin with the visible size of the view at the time they are made.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();

protected:
    Scene(const Scene&) = default;
    NodePtr cloneSelf() const override;
};

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();

protected:
    Layer(const Layer&) = default;
    NodePtr cloneSelf() const override;
};

using ScenePtr = std::shared_ptr<Scene>;
using LayerPtr = std::shared_ptr<Layer>;

} // namespace engine
