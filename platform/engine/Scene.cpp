/*
 * Builds full-view scenes and layers and copies them for cloning; cloneSelf calls new directly
 * because the copy constructors are protected, so std::make_shared could not reach them.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setContentSize(Director::instance().getVisibleSize());
}

NodePtr Scene::cloneSelf() const {
    return std::shared_ptr<Scene>(new Scene(*this));
}

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(Director::instance().getVisibleSize());
}

NodePtr Layer::cloneSelf() const {
    return std::shared_ptr<Layer>(new Layer(*this));
}

} // namespace engine
