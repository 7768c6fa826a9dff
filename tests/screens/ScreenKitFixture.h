// A running scene whose main layer is a plain layer, for building one progression screen, tapping it through the
// real hit test and drawing it offscreen. The game state starts as a new player's, with the record loaded and a
// clock that the test moves. Calls into the main scene are left out, since there is none.
#pragma once

#include "SceneFixture.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/GameScene.h"

#include <new>

class ScreenKitFixture : public SceneFixture {
protected:
    static constexpr double kStartTime = 1'800'000'000.0;

    void SetUp() override { startScene(1080, 1920); }

    void TearDown() override {
        engine::Director::instance().runWithScene(nullptr);
        freshState().setRecordWriter(nullptr);
        KZTextManager::getInstance().setLanguage(KZTextManager::kEnglish);
    }

    // A fresh scene at this window size (design units at 1080 wide), and a new player's state on a set clock.
    void startScene(int width, int height) {
        auto& director = engine::Director::instance();
        director.setFrameSize({static_cast<float>(width) / 2, static_cast<float>(height) / 2});
        director.setDesignResolution({1080, 1920}, engine::ViewFit::FixedWidth);
        auto& data = freshState();
        now = kStartTime;
        data.setWallClock([this] { return now; });
        data.dataLoaded = true;
        data.screenHeight = director.getVisibleSize().height;
        mainLayer = runSceneWithMainLayer();
    }

    // The one game state, as a new player's, saving into `record`. The online services are made first, since
    // they take the state's saves for themselves when they are made.
    DataManager& freshState() {
        auto& online = KZFirebaseManager::getInstance();
        online.tutorialStep = TutorialStep::Last;
        auto& data = DataManager::getInstance();
        data.~DataManager();
        new (&data) DataManager();
        record.values.clear();
        data.setRecordWriter(&record);
        return data;
    }

    // A new screen of that kind on the main layer, where the main scene puts its tab screens.
    template <class Screen>
    std::shared_ptr<Screen> host() {
        auto layer = Screen::create();
        mainLayer->addChild(layer, GameScene::kZTabScreen, Screen::kName);
        return layer;
    }

    // Taps the node of that name below `from` and runs the frame that answers it.
    static void tap(const engine::Node& from, const std::string& name) {
        SceneFixture::tap(from, name);
        run(kFrame);
    }

    // Presses and releases a point of the window, in design units.
    static void tapAt(engine::Vec2 point) {
        press(point);
        run(kFrame);
    }

    // Draws the running scene into <build>/progress-look/<name>.png, for a person to look at.
    static void shoot(const std::string& name) { SceneFixture::shoot("progress-look", name); }

    WrittenRecord record;
    double now = kStartTime;
    engine::NodePtr mainLayer;
};
