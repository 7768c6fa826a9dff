// What the tests that build the game's screens on a scene of their own share: the game's resources in English, the
// input dispatcher, frames stepped by hand, taps through the real hit test, a main layer for the screens to find,
// and offscreen pictures for a person to look at.
#pragma once

#include "WrittenRecord.h"

#include "Services/KZPopupLayer.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

class SceneFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static void SetUpTestSuite() {
        engine::Resources::addSearchPath("res");
        engine::SettingsStore::shared().setInt(KZTextManager::kLanguageSetting, KZTextManager::kEnglish);
        engine::InputDispatcher::install();
    }

    // Steps the engine by whole frames, at least one.
    static void run(double seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
        for (int i = 0; i < frames; ++i)
            engine::Director::instance().step(kFrame);
    }

    // A new running scene holding a plain main layer, where the screens put themselves and their popups. With a
    // fade it replaces the running scene at the end of the next frame, as the game's scene changes do.
    static engine::NodePtr runSceneWithMainLayer(float fadeSeconds = -1.f) {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        scene->addChild(layer, 0, KZUtilManager::kMainLayerName);
        if (fadeSeconds < 0.f) {
            engine::Director::instance().runWithScene(scene);
        } else {
            engine::Director::instance().replaceScene(scene, fadeSeconds);
            run(kFrame);
        }
        return layer;
    }

    // Presses and releases the centre of the topmost shown node of that name below `from`, as a finger would.
    static void tap(const engine::Node& from, const std::string& name) {
        const auto node = from.findDescendant(name);
        ASSERT_TRUE(node && node->isVisibleInTree()) << name << " is not shown";
        press(node->getWorldBoundingBox().center());
    }

    // Presses and releases a point of the window, in design units.
    static void press(engine::Vec2 point) {
        engine::InputDispatcher::instance().pointerDown(point);
        engine::InputDispatcher::instance().pointerUp(point);
    }

    // The key of the popup that is open, or empty when none is.
    static std::string openPopupKey() {
        const auto popups = KZUtilManager::getInstance().findPopupLayer();
        return popups && popups->isPopupOpen() ? popups->getPopupKey() : std::string();
    }

    static bool shown(const engine::Node& from, const std::string& name) {
        const auto node = from.findDescendant(name);
        return node && node->isVisibleInTree();
    }

    // Draws the running scene at the window's size into <build>/<folder>/<name>.png, for a person to look at.
    static void shoot(const std::string& folder, const std::string& name) {
        const auto pictures = std::filesystem::path(GLOPTRIX_BUILD_DIR) / folder;
        std::filesystem::create_directories(pictures);
        auto& director = engine::Director::instance();
        const auto window = director.getFrameSize();
        auto renderer = engine::Renderer::offscreen(static_cast<int>(std::lround(window.width)),
                                                    static_cast<int>(std::lround(window.height)));
        renderer->setDesignSize(director.getVisibleSize());
        renderer->beginFrame();
        director.draw(*renderer);
        renderer->endFrame();
        renderer->savePng((pictures / (name + ".png")).string());
    }
};
