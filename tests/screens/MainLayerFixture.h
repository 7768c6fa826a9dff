// A running scene whose main layer holds one screen, stepped frame by frame and tapped through the real hit test.
// The main layer is a plain layer, so the screen's calls into the main scene are left out.
#pragma once

#include "SceneFixture.h"

class MainLayerFixture : public SceneFixture {
protected:
    void SetUp() override {
        mainLayer = runSceneWithMainLayer();
        DataManager::getInstance().screenHeight = engine::Director::instance().getVisibleSize().height;
    }

    void TearDown() override { engine::Director::instance().runWithScene(nullptr); }

    // Presses and releases the centre of the shown node of that name, as a finger would.
    void tap(const std::string& name) const { SceneFixture::tap(*mainLayer, name); }

    bool shown(const std::string& name) const { return SceneFixture::shown(*mainLayer, name); }

    engine::NodePtr mainLayer;
};
