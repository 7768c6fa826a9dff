// A fresh running scene for each test of the engine's core, stepped in frames of 1/60 s.
#pragma once

#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace engine::testing {

constexpr double kFrame = 1.0 / 60.0;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& director = Director::instance();
        director.end();
        director.resume();
        director.setFrameSize({1080.f, 1920.f});
        director.setDesignResolution({1080.f, 1920.f}, ViewFit::Letterbox);
        scene = Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override { Director::instance().end(); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            Director::instance().step(kFrame);
    }
    static void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // A node in the running scene.
    NodePtr added(NodePtr node = Node::create()) {
        scene->addChild(node);
        return node;
    }

    ScenePtr scene;
};

} // namespace engine::testing
