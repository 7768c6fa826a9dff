// The main scene's one click handler, dispatching on the button's name, its check-box handler and its back key.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Online/KZSdkBoxPlayManager.h"
#include "Scenes/NodeLookup.h"
#include "Screens/ScreenKit.h"
#include "Screens/ShopLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/CheckBox.h"
#include "engine/Widget.h"

#include <charconv>
#include <string_view>

using namespace engine;

namespace {

constexpr const char* kClick = "8.Sound/1.wav";
// The waits are in seconds; for the three taps that use disableFor they are how long the button
// stays disabled.
constexpr float kShareWait = 5.f;
constexpr float kGiftWait = 3.f;
constexpr float kRankingWait = 3.f;
constexpr float kCommentWait = 0.4f;
constexpr int kShopTab = 4;

void click() {
    KZSoundManager::getInstance().playEffect(kClick);
}

// The number after `prefix` in `name`, when the name starts with it and a number follows.
bool numberAfter(std::string_view name, std::string_view prefix, int& number) {
    // The whole rest of the name has to be a number. "Button_Bottle_Off_3" therefore does not pass
    // for "Button_Bottle_" followed by a number, although it starts with that prefix.
    if (!name.starts_with(prefix))
        return false;
    const std::string_view rest = name.substr(prefix.size());
    // An empty rest or a number too large for an int comes back as an error. A minus sign is
    // accepted, so callers check the lower bound as well.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return error == std::errc() && end == rest.data() + rest.size();
}

// The upper bound is the current gradeNum, not the fixed kGradeCount, so what counts as valid
// grows with the board.
bool validGrade(int g) {
    return g >= 0 && g < DataManager::getInstance().gradeNum;
}

bool validBottle(int b) {
    return b >= 0 && b < kBottleCount;
}

// The buttons of the top bar and its level detail; false for any other name.
bool topBarClick(GameScene& scene, Widget& sender, const std::string& name) {
    // The names are compared whole. A name that is answered here ends the dispatch in onClick, so
    // the same name added further down would not be reached.
    if (name == "Button_Top_Share") {
        click();
        screens::disableFor(sender, kShareWait);
        KZUtilManager::getInstance().shareGame();
    } else if (name == "Button_Top_Ranking") {
        click();
        screens::disableFor(sender, kRankingWait);
        KZSdkBoxPlayManager::getInstance().showLeaderboard("all");
    } else if (name == "Button_Top_Option") {
        click();
        scene.showOption(true, false);
    } else if (name == "Button_Top_Level" || name == "Button_Top_Gold") {
        // The level and the gold display lead to the same detail panel.
        click();
        scene.showLevelDetail(true);
    } else if (name == "Button_Top_Gem") {
        click();
        // The shop's inner tab is chosen before the shop is opened, so that it is already set when
        // setSelectBottom runs.
        scenes::need<ShopLayer>(scene, ShopLayer::kName).mainTab = ShopLayer::kJewelsTab;
        scene.setSelectBottom(kShopTab);
    } else if (name == "Button_Gold_Collection") {
        click();
        scene.showGoldCollection(true, true);
    } else if (name == "Button_Level_Close") {
        click();
        scene.showLevelDetail(false);
    } else {
        return false;
    }
    return true;
}

// The player waits for the gift box; without an answer within the wait, the box says it did not come.
void askForGiftbox(GameScene& scene, Widget& button) {
    // Set before the request goes out, so that an answer finds the flag already up.
    DataManager::getInstance().giftboxRequested = true;
    // While the button is off it cannot be tapped again, which would send a second request and
    // start a second timer.
    button.setEnabled(false);
    Widget* self = &button; // the action dies with the button, so it never outlives it
    KZFirebaseManager::getInstance().checkMyGiftbox();
    // The timer belongs to the button and runs for the full wait unless something stops the
    // button's actions. Its end reports the missing gift and makes the button usable again.
    button.runAction(Sequence::create({DelayTime::create(kGiftWait), CallFunc::create([&scene, self] {
                                           scene.showGift(false);
                                           self->setEnabled(true);
                                       })}));
}

} // namespace

// The click path has three stages: the top bar's names, the fixed names below, and at last the
// names that end in a number. A name known to none of them does nothing. The click sound is played
// per branch, so a new branch has to ask for it itself.
void GameScene::onClick(Widget& sender) {
    const std::string& name = sender.getName();
    if (topBarClick(*this, sender, name))
        return;
    if (name == "Button_Gift") {
        click();
        askForGiftbox(*this, sender);
    } else if (name == "Button_Comment") {
        click();
        screens::disableFor(sender, kCommentWait);
        openComment(sender);
    } else if (name == "Button_Top_Info") {
        click();
        showHelp(true);
    } else if (name == "Button_Top_Info_Close") {
        click();
        showHelp(false);
    } else if (name == "Button_Screen") {
        click();
        showScreenSaver(true);
    } else if (name == "Button_Close_Screen") {
        click();
        showScreenSaver(false);
    } else if (name == "Button_Auto_Merge") {
        click();
        KZUtilManager::getInstance().showPopup("POPUP_YES_AUTO_MERGE_AD", KZUtilManager::kPopupDelay);
        // The pulse that pointed the button out has done its work.
        sender.stopAllActions();
        // Stopping the pulse can leave the button at any size between its extremes, so the normal
        // size is put back by hand.
        sender.setScale(1.f);
    } else if (name == "Button_Event_Shop") {
        click();
        showEventShowPopup(false);
        scenes::need<ShopLayer>(*this, ShopLayer::kName).mainTab = ShopLayer::kSaleTab;
        // With a tab selected, that tab's number is sent once more before the shop's; at -1 there
        // is none and the shop's is sent alone.
        if (selectedTab != -1)
            setSelectBottom(selectedTab);
        setSelectBottom(kShopTab);
    } else if (name == "Button_Event_Shop_Close") {
        click();
        showEventShowPopup(false);
    } else if (name == "Button_Goldbell") {
        // No click sound here, since setGoldbell plays the bell's own for a tap. Were the sender
        // not a Button, the cast would give null and the ring would pay without a coin.
        setGoldbell(dynamic_cast<Button*>(&sender), false);
    } else if (name == "Button_Skip") {
        click();
        addReady();
    } else if (name == "Button_Scroll_Down") {
        click();
        scrollBoard(false);
    } else if (name == "Button_Scroll_Up") {
        click();
        scrollBoard(true);
    } else if (name == "Button_Auto_Option") {
        showAutoOption();
    } else if (name == "Button_Jump") {
        jumpObject(sender);
    } else {
        onNumberedClick(sender, name);
    }
}

// Splits a name into prefix and number. A number outside its range falls through the remaining
// tests, which cannot match either, and the tap is dropped.
void GameScene::onNumberedClick(Widget& sender, std::string_view name) {
    int n = 0;
    if (numberAfter(name, "Button_Bottle_Off_", n) && validBottle(n)) {
        click();
        showBottleOpenPopup(n);
    } else if (numberAfter(name, "Button_Bottle_Levelup_", n) && validBottle(n)) {
        click();
        // The level-up button of a bottle that is not open yet leads to the offer to open it, as
        // the Off button does.
        if (!DataManager::getInstance().isBottleOpen(n))
            showBottleOpenPopup(n);
        else
            setCreateObject(false, n);
    } else if (numberAfter(name, "Button_Bottle_", n) && validBottle(n)) {
        click();
        setCreateObject(false, n);
    } else if (numberAfter(name, "Button_Bottom_", n)) {
        click();
        setSelectBottom(n);
    } else if (numberAfter(name, "Button_Object_Up_", n)) {
        // The number is the object's grade; its row is that of its list.
        if (Node* object = sender.getParent(); object && n >= 0 && n < kGradeCount)
            setPlusObject(n, object->shared_from_this());
    } else if (numberAfter(name, "Button_Opening_Jewel_", n) && validGrade(n)) {
        setOpenOKGradeJewel(n);
    } else if (numberAfter(name, "Button_Open_", n) && validGrade(n)) {
        // The price is checked before the grade is opened; when the check fails, nothing further
        // happens here.
        if (checkHaveOpenGold(n))
            openGrade(n);
    } else if (numberAfter(name, "Button_AD_", n) && validGrade(n)) {
        // The button goes as soon as it is tapped, before the ad has run.
        sender.setVisible(false);
        KZSdkBoxAdsManager::getInstance().showAdReward(AdRewardKind::FreeGradeOpen);
    } else if (numberAfter(name, "Button_Enter_", n) && validGrade(n)) {
        enterGrade(n);
    } else if (numberAfter(name, "Button_Levelup_", n) && validGrade(n)) {
        setGradeLevelup(n);
    }
}

// The new state passed in is ignored; the handlers get the check box itself. The click sounds for
// any box, even one whose name matches nothing below.
void GameScene::onClickCheckbox(CheckBox& sender, bool) {
    click();
    const std::string& name = sender.getName();
    if (name == "CheckBox_Open_Auto")
        openGradeAuto(sender);
    else if (name == "CheckBox_Move_Auto")
        moveGradeAuto(sender);
    else if (name == "CheckBox_Enter_Auto")
        enterGradeAuto(sender);
}

// One press closes one thing, tested in a fixed order. With an OK popup open over the options, the
// first press closes the popup, the second the options, and the third asks whether to quit.
void GameScene::onBackKey() {
    const DataManager& data = DataManager::getInstance();
    KZUtilManager& util = KZUtilManager::getInstance();
    // While the dark panel is up, the key is swallowed and nothing closes.
    if (scenes::need(*this, "Panel_Dark").isVisible())
        return;
    const auto shown = [this](const char* screen) {
        // A screen that is not among the children counts as closed, so these tests hold before it
        // has been created.
        const auto node = getChildByName(screen);
        return node && node->isVisible();
    };
    if (data.popupOkOpen)
        util.closePopup(kPopupOK);
    else if (data.popupYesNoOpen)
        util.closePopup(kPopupNo);
    else if (shown("ComeBackLayer"))
        showComeback(false);
    else if (shown("OptionLayer"))
        // As its close button does, so that the screen puts back what it hid.
        showOption(false, false);
    else
        util.showPopup("POPUP_YES_QUIT_GAME", KZUtilManager::kPopupDelay);
}
