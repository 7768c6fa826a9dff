// The level-up popup: the level and coin it shows, and the pointing hand that stays away once the coin
// collection has been opened from it.
#include "MainLayerFixture.h"

#include "Screens/LevelupLayer.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace {

// Each test gets a new popup, hung on the running main layer under its own name, with the pointing
// hand's setting switched on beforehand. A test writes the player's level into the shared
// DataManager, calls show(true), steps frames where the animation matters and then looks nodes up
// by name. The level and the setting live in shared objects that outlast a test, so SetUp and
// TearDown put them back.
class LevelupLayerTest : public MainLayerFixture {
protected:
    void SetUp() override {
        MainLayerFixture::SetUp();
        engine::SettingsStore::shared().setBool(LevelupLayer::kHandSetting, true);
        popup = LevelupLayer::create();
        mainLayer->addChild(popup, 1003, LevelupLayer::kName);
    }

    void TearDown() override {
        DataManager::getInstance().userLevel = 1;
        MainLayerFixture::TearDown();
    }

    std::shared_ptr<LevelupLayer> popup;
};

TEST_F(LevelupLayerTest, ShowsTheTrueLevelWithTheLastCoinBeyondTheCollection) {
    struct Case {
        int level;
        const char* text;
        const char* coin;
    };
    // The coin's number is the level less one, up to the last coin: level 2 gives coin 1, while
    // level 151 gives 149 instead of 150. The label is not capped and still reads 151.
    const Case cases[] = {{2, "Lv. 2", "5.Code/Gold/1.png"}, {151, "Lv. 151", "5.Code/Gold/149.png"}};
    for (const Case& c : cases) {
        DataManager::getInstance().userLevel = c.level;
        popup->show(true);
        EXPECT_EQ(popup->findDescendant<engine::Text>("Text_Level")->getString(), c.text);
        EXPECT_EQ(popup->findDescendant<engine::Sprite>("gold")->getTexture()->getName(), c.coin);
    }
}

// The popup's contents stand on its own box, so nothing of the board shows through between them, at both heights.
TEST_F(LevelupLayerTest, ItsContentsLieOnItsBox) {
    auto& director = engine::Director::instance();
    const engine::Size frame = director.getFrameSize();
    for (const float height : {960.f, 1170.f}) {
        director.setFrameSize({540.f, height});
        director.setDesignResolution({1080, 1920}, engine::ViewFit::FixedWidth);
        DataManager::getInstance().screenHeight = director.getVisibleSize().height;
        // The scene is built again after the window and design size change, so that the popup is
        // laid out for this height. It replaces the main layer and popup that SetUp made.
        mainLayer = runSceneWithMainLayer();
        popup = LevelupLayer::create();
        mainLayer->addChild(popup, 1003, LevelupLayer::kName);
        popup->show(true);
        // The popup grows from scale 0, so its boxes are worth comparing only once it has opened.
        run(0.5);
        const auto box = popup->findDescendant("Panel_Box");
        ASSERT_TRUE(box && box->isVisibleInTree()) << "no box behind the contents";
        const engine::Rect area = box->getWorldBoundingBox();
        for (const char* part : {"Text_0", "Text_Level", "gold", "Panel_Info", "Button_Gold_Collection"}) {
            const engine::Rect inside = popup->findDescendant(part)->getWorldBoundingBox();
            EXPECT_TRUE(area.minX() <= inside.minX() && inside.maxX() <= area.maxX() && area.minY() <= inside.minY() &&
                        inside.maxY() <= area.maxY())
                << part << " leaves the box at a window 540 x " << height;
        }
    }
    director.setFrameSize(frame);
}

TEST_F(LevelupLayerTest, PopsInAndCloses) {
    popup->show(true);
    EXPECT_TRUE(shown("Panel_0"));
    // No frame has run since show(), so the node is already shown but still at the animation's
    // starting scale.
    EXPECT_FLOAT_EQ(popup->findDescendant("Panel_0")->getScale(), 0.f);
    run(0.5);
    EXPECT_FLOAT_EQ(popup->findDescendant("Panel_0")->getScale(), 1.f);
    tap("Button_Close");
    EXPECT_FALSE(shown("Panel_0"));
}

TEST_F(LevelupLayerTest, TheHandGoesOnceTheCollectionHasBeenOpenedFromThePopup) {
    popup->show(true);
    run(0.5);
    EXPECT_TRUE(shown("hand"));
    tap("Button_Gold_Collection");
    EXPECT_FALSE(shown("hand"));
    // The default passed here is true, so false can only come from a stored value.
    EXPECT_FALSE(engine::SettingsStore::shared().getBool(LevelupLayer::kHandSetting, true));
    popup->show(false);
    popup->show(true);
    EXPECT_FALSE(shown("hand")) << "the setting is kept";
}

} // namespace
