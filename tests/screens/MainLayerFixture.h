// A running scene whose main layer holds one screen, stepped frame by frame and tapped through the real hit test.
// The main layer is a plain layer, so the screen's calls into the main scene are left out.
#pragma once

#include "State/DataManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

class MainLayerFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static void SetUpTestSuite() {
        engine::Resources::addSearchPath("res");
        engine::SettingsStore::shared().setInt("SAVE_LAGUAGE", 0);
        engine::InputDispatcher::install();
    }

    void SetUp() override {
        auto scene = engine::Scene::create();
        mainLayer = engine::Layer::create();
        scene->addChild(mainLayer, 0, "MAIN_LAYER");
        engine::Director::instance().runWithScene(scene);
        DataManager::getInstance().screenHeight = engine::Director::instance().getVisibleSize().height;
    }

    void TearDown() override { engine::Director::instance().runWithScene(nullptr); }

    static void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            engine::Director::instance().step(kFrame);
    }

    // Presses and releases the centre of the shown node of that name, as a finger would.
    void tap(const std::string& name) const {
        const auto node = mainLayer->findDescendant(name);
        ASSERT_TRUE(node && node->isVisibleInTree()) << name << " is not shown";
        const engine::Vec2 centre = node->getWorldBoundingBox().center();
        engine::InputDispatcher::instance().pointerDown(centre);
        engine::InputDispatcher::instance().pointerUp(centre);
    }

    bool shown(const std::string& name) const {
        const auto node = mainLayer->findDescendant(name);
        return node && node->isVisibleInTree();
    }

    engine::NodePtr mainLayer;
};
