// A running scene with a main layer, stepped frame by frame, for the popups and toasts to show on.
#pragma once

#include "App/DriverView.h"
#include "Services/KZPopupLayer.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

class PopupFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static void SetUpTestSuite() {
        engine::Resources::addSearchPath("res");
        engine::SettingsStore::shared().setInt("SAVE_LAGUAGE", 0);
        engine::InputDispatcher::install();
    }

    void SetUp() override { mainLayer = newScene(); }

    void TearDown() override {
        // Answer whatever is still open or waiting, so that the next test starts with nothing pending.
        for (int i = 0; i < 20; ++i) {
            closeWhateverIsOpen();
            run(0.5);
        }
        engine::Director::instance().runWithScene(nullptr);
        auto& data = DataManager::getInstance();
        data.popupOkOpen = data.popupYesNoOpen = false;
        data.helpShowing = false;
        data.dataLoaded = false;
        engine::Director::instance().resume();
    }

    static void closeWhateverIsOpen() { util().closePopupByBackKey(); }

    // A new running scene whose main layer popups go to; with a fade it replaces the running one at the end of
    // the next frame, as the game's scene changes do.
    static engine::NodePtr newScene(float fadeSeconds = -1.f) {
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

    static void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            engine::Director::instance().step(kFrame);
    }

    static KZUtilManager& util() { return KZUtilManager::getInstance(); }

    std::shared_ptr<KZPopupLayer> popupLayer() const {
        return mainLayer->getChildByName<KZPopupLayer>(KZUtilManager::kPopupLayerName);
    }

    // The open popup's key as the screen tells it: what the driver reads.
    static std::string openKey() { return DriverView::openPopupKey().value_or(""); }

    // Presses and releases the centre of a node of the popup layer, through the real hit test.
    void tap(const std::string& name) const {
        const auto node = popupLayer()->findDescendant(name);
        ASSERT_TRUE(node && node->isVisibleInTree()) << name << " is not shown";
        const engine::Vec2 centre = node->getWorldBoundingBox().center();
        engine::InputDispatcher::instance().pointerDown(centre);
        engine::InputDispatcher::instance().pointerUp(centre);
    }

    bool toastShowing() const {
        const auto layer = popupLayer();
        const auto strip = layer ? layer->findDescendant("Panel_Auto") : nullptr;
        return strip && layer->isVisible() && strip->isVisible();
    }

    engine::NodePtr mainLayer;
};
