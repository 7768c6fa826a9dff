// A running scene whose main layer is a plain layer, for building one progression screen, tapping it through the
// real hit test and drawing it offscreen. The game state starts as a new player's, with the record loaded and a
// clock that the test moves. Calls into the main scene are left out, since there is none.
#pragma once

#include "Online/KZFirebaseManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <new>
#include <string>

// The player's record as the game state saved it: the last value under each "group/key".
class SavedRecord : public RecordWriter {
public:
    void write(const std::string& group, const std::string& key, const backend::Value& value) override {
        values.insert_or_assign(group + "/" + key, value);
    }
    void writeError(const std::string&, const std::string&, const std::string&) override {}

    // A saved number, a flag as 0 or 1, or -1 for nothing saved.
    double number(const std::string& path) const {
        if (!values.count(path))
            return -1;
        const auto& value = values.at(path);
        return value.isBool() ? (value.asBool() ? 1 : 0) : value.asDouble();
    }
    bool has(const std::string& path) const { return values.count(path) != 0; }

    std::map<std::string, backend::Value> values;
};

class ScreenKitFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kStartTime = 1'800'000'000.0;

    static void SetUpTestSuite() {
        engine::Resources::addSearchPath("res");
        engine::SettingsStore::shared().setInt(KZTextManager::kLanguageSetting, KZTextManager::kEnglish);
        engine::InputDispatcher::install();
    }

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
        auto scene = engine::Scene::create();
        mainLayer = engine::Layer::create();
        scene->addChild(mainLayer, 0, "MAIN_LAYER");
        director.runWithScene(scene);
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

    static void run(double seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
        for (int i = 0; i < frames; ++i)
            engine::Director::instance().step(kFrame);
    }

    // Presses and releases the centre of the topmost shown node of that name below `from`, as a finger would.
    void tap(const engine::Node& from, const std::string& name) const {
        const auto node = from.findDescendant(name);
        ASSERT_TRUE(node && node->isVisibleInTree()) << name << " is not shown";
        const engine::Vec2 centre = node->getWorldBoundingBox().center();
        engine::InputDispatcher::instance().pointerDown(centre);
        engine::InputDispatcher::instance().pointerUp(centre);
        run(kFrame);
    }

    // Presses and releases a point of the window, in design units.
    static void tapAt(engine::Vec2 point) {
        engine::InputDispatcher::instance().pointerDown(point);
        engine::InputDispatcher::instance().pointerUp(point);
        run(kFrame);
    }

    static bool shown(const engine::Node& from, const std::string& name) {
        const auto node = from.findDescendant(name);
        return node && node->isVisibleInTree();
    }

    // Draws the running scene into <build>/progress-look/<name>.png, at half the design size, for a person to look at.
    static void shoot(const std::string& name) {
        const auto folder = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "progress-look";
        std::filesystem::create_directories(folder);
        const auto size = engine::Director::instance().getVisibleSize();
        auto renderer = engine::Renderer::offscreen(static_cast<int>(size.width / 2),
                                                    static_cast<int>(std::lround(size.height / 2)));
        renderer->setDesignSize(size);
        renderer->beginFrame();
        engine::Director::instance().draw(*renderer);
        renderer->endFrame();
        renderer->savePng((folder / (name + ".png")).string());
    }

    SavedRecord record;
    double now = kStartTime;
    engine::NodePtr mainLayer;
};
