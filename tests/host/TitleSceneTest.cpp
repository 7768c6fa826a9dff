// The title scene's Start, on a running title stepped frame by frame and tapped through the real hit test.
#include "Scenes/MenuScene.h"

#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs a fresh title scene per test and steers its loading state through two flags of the shared
// DataManager.
class TitleScene : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::addSearchPath("res");
        engine::InputDispatcher::install();
    }

    void SetUp() override {
        // The settings store is shared and the title clears this flag once its prompt shows, so it
        // is set again before each scene is made.
        engine::SettingsStore::shared().setBool(MenuScene::kTouchFirstSetting, true);
        engine::Director::instance().runWithScene(MenuScene::createScene());
    }

    // The flags live in a singleton, so they are put back here; SetUp relies on finding them
    // false.
    void TearDown() override {
        engine::Director::instance().runWithScene(nullptr);
        data.dataLoaded = false;
        data.namePending = false;
    }

    static void frame() { engine::Director::instance().step(kFrame); }

    // Presses and releases without stepping a frame, so the caller decides whether the title gets
    // an update between the tap and the check.
    static void tapScreen() {
        const engine::Size window = engine::Director::instance().getVisibleSize();
        const engine::Vec2 centre{window.width * 0.5f, window.height * 0.5f};
        auto& input = engine::Director::instance().input();
        input.pointerDown(centre);
        input.pointerUp(centre);
    }

    // Needs a running title: neither the scene nor the child is checked for null.
    static engine::Node& title() {
        return *engine::Director::instance().getRunningScene()->getChildByName(KZUtilManager::kMainLayerName);
    }

    // Answers a readable text when the node is not a Text, so that a failed comparison names the
    // cause.
    static std::string startLine() {
        auto* line = dynamic_cast<engine::Text*>(
            title().getChildByName("MenuScene")->getChildByName("Panel")->getChildByName("Text_Start").get());
        return line != nullptr ? line->getString() : "no Text_Start";
    }

    static bool startEnabled() {
        auto* button =
            dynamic_cast<engine::Button*>(title().getChildByName("MenuScene")->getChildByName("Button_Start").get());
        return button != nullptr && button->isEnabled();
    }

    static std::string text(const char* key) { return KZTextManager::getInstance().getStringForKey(key); }

    DataManager& data = DataManager::getInstance();
};

TEST_F(TitleScene, AFirstLaunchStartsOnceThePromptShowsAndOnlyOnce) {
    // The record has loaded, but the new player's guest name is still being registered.
    data.dataLoaded = true;
    // Set before the first frame, so the title never sees loaded data without the pending name.
    data.namePending = true;
    frame();
    tapScreen();
    frame();
    EXPECT_NE(startLine(), text("START")) << "no prompt while the name is on its way";
    EXPECT_NE(startLine(), text("START_GAME")) << "a tap before the prompt starts nothing";
    EXPECT_TRUE(engine::SettingsStore::shared().getBool(MenuScene::kTouchFirstSetting, true));

    data.namePending = false;
    frame();
    EXPECT_EQ(startLine(), text("START"));
    // The flag falls with the prompt, before the tap that starts the game.
    EXPECT_FALSE(engine::SettingsStore::shared().getBool(MenuScene::kTouchFirstSetting, true));

    // No frame follows this tap: the new text and the disabled button must come from the tap's own
    // handling.
    tapScreen();
    EXPECT_EQ(startLine(), text("START_GAME"));
    EXPECT_FALSE(startEnabled()) << "a second tap would build a second main scene";
}

TEST_F(TitleScene, ATitleMadeAfterTheLoadWaitsForThePendingName) {
    // Drops the title from SetUp, which was made before the data had loaded, so that the next one
    // finds the load already done.
    engine::Director::instance().runWithScene(nullptr);
    data.dataLoaded = true;
    data.namePending = true;
    engine::Director::instance().runWithScene(MenuScene::createScene());
    tapScreen();
    EXPECT_NE(startLine(), text("START"));
    EXPECT_TRUE(startEnabled());
}

} // namespace
