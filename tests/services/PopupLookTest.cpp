// Draws the popup box with one and with two buttons, and a short and a long toast, in every language, over the
// board as the player sees it at 540 x 960, into services-look/ of the build folder for a person to look at. What
// is checked here is what a picture shows at a glance: the texts stay inside their box and the buttons inside it.
#include "PopupFixture.h"

#include "Services/KZTextManager.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

constexpr float kDelay = KZUtilManager::kPopupDelay;

class PopupLook : public PopupFixture {
protected:
    static void SetUpTestSuite() {
        PopupFixture::SetUpTestSuite();
        auto& director = engine::Director::instance();
        director.setFrameSize({540, 960});
        director.setDesignResolution({1080, 1920}, engine::ViewFit::FixedWidth);
    }

    static void TearDownTestSuite() { KZTextManager::getInstance().setLanguage(KZTextManager::kEnglish); }

    void SetUp() override {
        PopupFixture::SetUp();
        auto board = engine::Sprite::create("2.Scene/Game/board_bg.png");
        board->setAnchorPoint({0, 0});
        mainLayer->addChild(board);
    }

    static void shoot(const std::string& name) { SceneFixture::shoot("services-look", name); }

    static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
               inner.maxY() <= outer.maxY();
    }

    void expectInside(const char* part, const char* whole) const {
        const auto layer = popupLayer();
        const auto box = layer->findDescendant(whole);
        for (const auto& child : box->getChildren())
            if (child->isVisible() && child->getName() == part) {
                EXPECT_TRUE(inside(child->getWorldBoundingBox(), box->getWorldBoundingBox()))
                    << child->getName() << " spills out of " << whole;
            }
    }
};

TEST_F(PopupLook, BoxesAndToastsInEveryLanguage) {
    const struct {
        int language;
        const char* name;
    } languages[] = {{KZTextManager::kEnglish, "en"}, {KZTextManager::kKorean, "ko"}, {KZTextManager::kJapanese, "ja"}};
    for (const auto& l : languages) {
        auto& texts = KZTextManager::getInstance();
        texts.setLanguage(l.language);
        const std::string tag = l.name;

        util().showPopup("POPUP_OK_YTOP", kDelay);
        run(0.3);
        expectInside("Text", "Popup");
        expectInside("Button_OK", "Popup");
        shoot("popup_ok_" + tag);
        util().closePopup(kPopupOK);

        util().showPopup("POPUP_YES_CHANGE_DATA", std::string("Lv. 23 / 1.52B gold"), kDelay);
        run(0.3);
        for (const char* part : {"Text", "Button_Yes", "Button_No"})
            expectInside(part, "Popup");
        const auto yes = popupLayer()->findDescendant("Button_Yes")->getWorldBoundingBox();
        const auto no = popupLayer()->findDescendant("Button_No")->getWorldBoundingBox();
        EXPECT_FALSE(yes.intersects(no));
        EXPECT_FALSE(popupLayer()->findDescendant("Text")->getWorldBoundingBox().intersects(yes));
        shoot("popup_yes_" + tag);
        util().closePopup(kPopupNo);

        util().showPopupAuto(texts.getStringForKey("POPUP_AUTO_OPEN_BOTTOM", 5), 3, KZUtilManager::kToastAboveBanner);
        run(0.4);
        expectInside("Text", "Panel_Auto");
        shoot("toast_short_" + tag);
        run(4.0);

        mainLayer = runSceneWithMainLayer(); // a fresh layer: a long toast waits 30 s after the last one
        auto board = engine::Sprite::create("2.Scene/Game/board_bg.png");
        board->setAnchorPoint({0, 0});
        mainLayer->addChild(board);
        util().showPopupAuto(texts.getStringForKey("POPUP_AUTO_BOTTLE_HELP_0", 2), 6, KZUtilManager::kToastAboveBanner);
        run(0.4);
        expectInside("Text", "Panel_Auto");
        shoot("toast_long_" + tag);
        run(7.0);
    }
}

// The text with each of its blanks filled at least as widely as play fills it: a word as long as the longest name,
// 18 letters, and a number of six digits.
std::string withWideBlanks(std::string text) {
    for (const auto& [blank, filled] :
         {std::pair<std::string, std::string>{"%s", "ABCDEFGHIJKLMNOPQR"}, {"%d", "100000"}, {"%.0f", "100000"}})
        for (auto at = text.find(blank); at != std::string::npos; at = text.find(blank, at + filled.size()))
            text.replace(at, blank.size(), filled);
    return text;
}

// Japanese may break between any two characters, so a popup's text that wrapped by itself could split a word
// ("変" then "更しますか？") or leave its end alone on a line ("くださ" then "い！"). Each Japanese popup text is
// written in lines that break where a reader would, and laid out in the popup's box it keeps to them.
TEST_F(PopupLook, JapanesePopupTextsKeepToTheLinesTheyAreWrittenIn) {
    std::ifstream file(std::filesystem::path(GLOPTRIX_SOURCE_DIR) / "res" / "Text" / "ja.json");
    std::stringstream json;
    json << file.rdbuf();
    rapidjson::Document table;
    table.Parse(json.str().c_str());
    ASSERT_TRUE(table.IsObject());
    const auto layout = engine::LayoutLoader::load("KZPopup/KZPopupLayer.csb");
    const auto box = layout->findDescendant<engine::Text>("Text");
    ASSERT_TRUE(box);
    int checked = 0;
    for (const auto& entry : table.GetObject()) {
        const std::string key = entry.name.GetString();
        if (!entry.value.IsString() || (key.rfind("POPUP_OK_", 0) != 0 && key.rfind("POPUP_YES_", 0) != 0))
            continue;
        const std::string text = withWideBlanks(entry.value.GetString());
        box->setString(text);
        const auto written = std::count(text.begin(), text.end(), '\n') + 1;
        EXPECT_EQ(box->getLineCount(), written) << key << ": " << text;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
