// Popups and toasts on a running main layer: which shows when, what an answer does, and the popups that must be
// answered whatever else comes first.
#include "PopupFixture.h"

#include "App/LinkSettings.h"
#include "Services/KZTextManager.h"
#include "engine/Text.h"
#include "host/Links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests need this to lie between 0.1 and 0.25 s. A request or toast made after run(0.1) has to
// find the first popup still waiting, and 0.25 s after it was asked for the first test expects it
// open. If it changes, the run() calls below must change too.
constexpr float kDelay = KZUtilManager::kPopupDelay;

// Puts a recorder in place of the link opener, so that a test can compare the exact links an
// answer opens, in order, and no link leaves the process.
class Popups : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        host::setLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    void TearDown() override {
        // The recorder captures `this`, so it has to be taken out before the fixture is destroyed.
        host::setLinkOpener({});
        PopupFixture::TearDown();
    }

    bool paused() const { return engine::Director::instance().isPaused(); }
    bool ended() const { return engine::Director::instance().hasEnded(); }
    // Needs an existing popup layer with a text node in it, as neither pointer is checked. Call it
    // only after a popup was asked for and time has run.
    std::string boxText() const { return popupLayer()->findDescendant<engine::Text>("Text")->getString(); }

    std::vector<std::string> opened;
};

TEST_F(Popups, OfTwoAskedATenthOfASecondApartOnlyTheFirstIsEverShown) {
    util().showPopup("POPUP_OK_ID", kDelay);
    run(0.1);
    // Asked at 0.1 s, while the first popup is still waiting for its delay. By the checks below
    // 0.25 s have gone by since the first request.
    util().showPopup("POPUP_OK_SHARE_GAME", kDelay);
    run(0.15);
    EXPECT_EQ(openKey(), "POPUP_OK_ID");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(DataManager::getInstance().popupOkOpen);
    EXPECT_EQ(boxText(), KZTextManager::getInstance().getStringForKey("POPUP_OK_ID"));

    tap("Button_OK");
    EXPECT_EQ(openKey(), "");
    EXPECT_FALSE(paused());
    EXPECT_FALSE(DataManager::getInstance().popupOkOpen);
    // Long enough for a queued popup to come up, so an empty key here shows that the second
    // request was dropped and not merely held back.
    run(2.0);
    EXPECT_EQ(openKey(), "");
}

TEST_F(Popups, OneButtonForOkKeysAndYesAndNoForTheRest) {
    util().showPopup("POPUP_OK_BLOCK_N", 3, kDelay);
    run(0.3);
    // The same layer is looked at for both popups below, so its buttons have to be switched with
    // each new key and not left as the last popup set them.
    const auto layer = popupLayer();
    EXPECT_TRUE(layer->findDescendant("Button_OK")->isVisibleInTree());
    EXPECT_FALSE(layer->findDescendant("Button_Yes")->isVisibleInTree());
    EXPECT_EQ(boxText(), KZTextManager::getInstance().getStringForKey("POPUP_OK_BLOCK_N", 3));
    util().closePopup(kPopupOK);

    util().showPopup("POPUP_YES_RENAME", std::string("Mina"), kDelay);
    run(0.3);
    EXPECT_FALSE(layer->findDescendant("Button_OK")->isVisibleInTree());
    EXPECT_TRUE(layer->findDescendant("Button_Yes")->isVisibleInTree());
    EXPECT_TRUE(layer->findDescendant("Button_No")->isVisibleInTree());
    EXPECT_TRUE(DataManager::getInstance().popupYesNoOpen);
    EXPECT_EQ(boxText(), KZTextManager::getInstance().getStringForKey("POPUP_YES_RENAME", "Mina"));
}

TEST_F(Popups, YesOnTheLikePopupAsksForAReviewAndNoOrTheBackKeyOnlyCloses) {
    // Each row gives an answer to the like popup and the key that must be open 0.3 s later, an
    // empty one meaning that nothing follows.
    const struct {
        const char* button; // tapped, or null for the back key's answer
        std::string next;
    } cases[] = {{"Button_Yes", "POPUP_YES_REVIEW"}, {"Button_No", ""}, {nullptr, ""}};
    for (const auto& c : cases) {
        util().showPopup("POPUP_YES_LIKE", kDelay);
        run(0.3);
        ASSERT_EQ(openKey(), "POPUP_YES_LIKE");
        if (c.button)
            tap(c.button);
        else
            EXPECT_TRUE(util().closePopupByBackKey());
        // Checked before time runs: the answer closes the popup at once, and the review popup that
        // Yes asks for comes only after a delay of its own.
        EXPECT_EQ(openKey(), "");
        run(0.3);
        EXPECT_EQ(openKey(), c.next) << (c.button ? c.button : "back key");
        // After Yes the review popup is open, and it has to go before the next round asks for the
        // like popup again.
        closeWhateverIsOpen();
    }
    // Asking for a review opens no link by itself. This also leaves the list empty for the exact
    // comparison at the end, where only a Yes on the review popup may have added the store link.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(util().closePopupByBackKey()); // nothing open: the key is the scene's

    util().showPopup("POPUP_OK_ID", kDelay);
    run(0.3);
    EXPECT_TRUE(util().closePopupByBackKey());
    EXPECT_EQ(openKey(), "");

    util().showPopup("POPUP_YES_REVIEW", kDelay);
    run(0.3);
    tap("Button_Yes");
    EXPECT_EQ(engine::SettingsStore::shared().getInt("SAVE_REVIEW"), 3);
    EXPECT_EQ(opened, std::vector<std::string>{LinkSettings::kStoreLink});
}

TEST_F(Popups, AnswersThatEndThePlayEndIt) {
    // The links are the complete list expected, so an empty one means that the answer must open
    // nothing. For the version popup both answers end the play, but only Yes opens the store
    // first.
    const struct {
        const char* key;
        int button;
        bool ends;
        std::vector<std::string> links;
    } cases[] = {
        {"POPUP_OK_OTHER_DEVICE", kPopupOK, true, {}},
        {"POPUP_OK_OTHER_DEVICE_2", kPopupOK, true, {}},
        {"POPUP_OK_FAIL_NETWORK_RETRY", kPopupOK, true, {}},
        {"POPUP_YES_VERSION_ANDROID", kPopupYes, true, {LinkSettings::kStoreLink}},
        {"POPUP_YES_VERSION_ANDROID", kPopupNo, true, {}},
        {"POPUP_YES_QUIT_GAME", kPopupYes, true, {}},
        {"POPUP_YES_QUIT_GAME", kPopupNo, false, {}},
        {"POPUP_YES_BLOCK_SEND", kPopupYes, false, {std::string("mailto:") + LinkSettings::kSupportMail}},
    };
    for (const auto& c : cases) {
        // A row that ended the play would spoil the ones after it that expect the play to go on,
        // such as No on the quit popup. Each row therefore starts on a scene of its own.
        mainLayer = runSceneWithMainLayer();
        opened.clear();
        util().showPopup(c.key, kDelay);
        run(0.3);
        ASSERT_EQ(openKey(), c.key);
        // The answer is given by its code and not by a tap, so that the table can name any button.
        util().closePopup(c.button);
        EXPECT_EQ(ended(), c.ends) << c.key << " " << c.button;
        EXPECT_EQ(opened, c.links) << c.key << " " << c.button;
        // The pause must be lifted even by an answer that ends the play.
        EXPECT_FALSE(paused());
    }
}

TEST_F(Popups, QuittingSavesThePlayStateOnceTheRecordIsLoaded) {
    auto& data = DataManager::getInstance();
    for (const bool loaded : {false, true}) {
        mainLayer = runSceneWithMainLayer();
        data.dataLoaded = loaded;
        // Puts the count 3 ahead of its saved copy, so that the two can be equal afterwards only
        // if quitting saved. From a saved 5 the count is 8: with the record not loaded the saved
        // number stays 5, with it loaded it becomes 8.
        data.gradeObjectNum[0] = data.gradeObjectSavedNum[0] + 3;
        util().showPopup("POPUP_YES_QUIT_GAME", kDelay);
        run(0.3);
        tap("Button_Yes");
        EXPECT_TRUE(ended());
        EXPECT_EQ(data.gradeObjectSavedNum[0] == data.gradeObjectNum[0], loaded) << loaded;
    }
}

TEST_F(Popups, APopupThatMustBeAnsweredWaitsForOneThatCameFirst) {
    util().showPopup("POPUP_OK_ID", kDelay);
    run(0.1);
    // The first test makes its second request at the same moment and loses it. This key is one
    // that must be answered, so it has to be kept.
    util().showPopup("POPUP_OK_OTHER_DEVICE", kDelay);
    run(0.15);
    EXPECT_EQ(openKey(), "POPUP_OK_ID");
    // The first popup stays open well past the second one's delay, so it is the answer that lets
    // the second through and not the passing of time.
    run(1.0);
    tap("Button_OK");
    run(0.3);
    EXPECT_EQ(openKey(), "POPUP_OK_OTHER_DEVICE");
}

TEST_F(Popups, AToastDropsAWaitingPopupUnlessItMustBeAnswered) {
    const struct {
        const char* key;
        bool shown;
    } cases[] = {{"POPUP_OK_ID", false}, {"POPUP_OK_GIFT_GET_OK", true}, {"POPUP_YES_CHANGE_DATA", true}};
    for (const auto& c : cases) {
        mainLayer = runSceneWithMainLayer();
        util().showPopup(c.key, kDelay);
        // The popup is still waiting when the toast is asked for, which is the only moment at
        // which the toast can drop it.
        run(0.1);
        util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
        run(0.3);
        EXPECT_EQ(openKey(), c.shown ? c.key : "") << c.key;
        // Exactly one of the two shows: either the toast has dropped the popup, or the popup has
        // come up and no toast stands beside it.
        EXPECT_EQ(toastShowing(), !c.shown) << c.key;
        closeWhateverIsOpen();
    }
}

TEST_F(Popups, APopupThatMustBeAnsweredWaitsAcrossAChangeOfScene) {
    util().showPopup("POPUP_OK_OTHER_DEVICE", kDelay);
    // The scene is changed while the request still waits, so the request has to outlive the layer
    // it was made on.
    run(0.1);
    mainLayer = runSceneWithMainLayer(0.4f);
    run(0.5);
    EXPECT_EQ(openKey(), "POPUP_OK_OTHER_DEVICE");

    // One that is open when its scene goes is asked again on the next, with nothing left paused meanwhile.
    mainLayer = runSceneWithMainLayer();
    // Checked before any time runs: the pause and the open flag have to go with the old scene. The
    // pause returns only when the popup is up again.
    EXPECT_FALSE(paused());
    EXPECT_FALSE(DataManager::getInstance().popupOkOpen);
    run(0.5);
    EXPECT_EQ(openKey(), "POPUP_OK_OTHER_DEVICE");
    EXPECT_TRUE(paused());
}

TEST_F(Popups, AnOpenPopupLiesAboveEveryScreenUntilItIsAnswered) {
    // Stands in for a screen that lies high on the main layer. The popup has to rise above 1500,
    // whereas a toast leaves the popup layer at its usual order.
    mainLayer->addChild(engine::Node::create(), 1500, "LevelupLayer");
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_EQ(popupLayer()->getLocalZOrder(), KZUtilManager::kPopupLayerZOrder);
    util().showPopup("POPUP_OK_ID", kDelay);
    run(0.3);
    EXPECT_GT(popupLayer()->getLocalZOrder(), 1500);
    // The last child is the one drawn on top, so this also covers screens other than the one added
    // here.
    EXPECT_EQ(mainLayer->getChildren().back(), popupLayer());
    util().closePopup(kPopupOK);
    EXPECT_EQ(popupLayer()->getLocalZOrder(), KZUtilManager::kPopupLayerZOrder);
}

// Covers a scene that has no main layer and then no scene at all. The calls only have to return,
// and the game must not be left paused by a popup that nobody could answer.
TEST_F(Popups, NothingIsShownAndNothingBreaksWithoutAMainLayer) {
    engine::Director::instance().runWithScene(engine::Scene::create());
    util().showPopup("POPUP_OK_ID", kDelay);
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    util().closePopup(kPopupOK);
    run(0.5);
    EXPECT_FALSE(paused());
    engine::Director::instance().runWithScene(nullptr);
    util().showPopup("POPUP_OK_ID", kDelay);
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    util().closePopup(kPopupOK);
    run(0.5);
    EXPECT_FALSE(paused());
}

TEST_F(Popups, EverySharedGameCountsTheDailyShareAndAFailedOneDoesNot) {
    auto& data = DataManager::getInstance();
    // The data object is shared by the whole process, so the counts are compared with what was
    // there before.
    const int before = data.getQuest(DailyQuest::Shares);
    for (int share = 0; share < 2; ++share) {
        util().shareGameOK();
        run(0.3);
        EXPECT_EQ(openKey(), "POPUP_OK_SHARE_GAME");
        // Answered in each round, so that the next share's popup can come up.
        tap("Button_OK");
    }
    EXPECT_EQ(data.getQuest(DailyQuest::Shares), before + 2);

    util().shareGameFail();
    run(0.3);
    EXPECT_EQ(openKey(), "POPUP_OK_SHARE_GAME_FAIL");
    EXPECT_EQ(data.getQuest(DailyQuest::Shares), before + 2);
}

class Toasts : public PopupFixture {};

TEST_F(Toasts, ALongToastIsDroppedWithinThirtySecondsOfTheLastAShortOneIsNot) {
    // Rows two and three each change one thing in the first: a 3 s toast passes where the 6 s one
    // was dropped after 10 s, and the 6 s one passes after 31 s.
    const struct {
        float seconds;
        double after; // seconds after the first toast has faded out
        bool shown;
    } cases[] = {{6, 10, false}, {3, 10, true}, {6, 31, true}};
    for (const auto& c : cases) {
        mainLayer = runSceneWithMainLayer();
        util().showPopupAuto("First", 3, KZUtilManager::kToastAboveBanner);
        run(0.1);
        EXPECT_TRUE(toastShowing());
        // With the 0.1 s before it this makes 3.7 s, which covers the toast's 3 s and its fading
        // out.
        run(3.6);
        EXPECT_FALSE(toastShowing());
        run(c.after);
        util().showPopupAuto("Second", c.seconds, KZUtilManager::kToastAboveBanner);
        run(0.1);
        EXPECT_EQ(toastShowing(), c.shown) << c.seconds << " s, " << c.after << " s after";
    }
}

TEST_F(Toasts, AToastStandsAboveTheBannerAndHidesTheLayerWhenDone) {
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    // Read before any time runs, so the panel has to be placed by the request itself and not by a
    // later frame.
    EXPECT_EQ(popupLayer()->findDescendant("Panel_Auto")->getPositionY(), KZUtilManager::kToastBannerGap);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    run(3.7);
    EXPECT_FALSE(popupLayer()->isVisible());
}

TEST_F(Toasts, AToastDuringAnOpenPopupIsSkippedAndAPopupDuringAToastFreesTheNextLongOne) {
    util().showPopup("POPUP_YES_QUIT_GAME", kDelay);
    run(0.3);
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_FALSE(toastShowing());
    // The skipped toast must not have put the box away either, as both are shown by the same
    // layer.
    EXPECT_TRUE(popupLayer()->findDescendant("Popup")->isVisibleInTree());
    EXPECT_TRUE(engine::Director::instance().isPaused());
    util().closePopup(kPopupNo);

    util().showPopupAuto("Short", 3, KZUtilManager::kToastAboveBanner);
    run(1.0);
    // Comes while the short toast is still up, so the toast is cut off and never fades out by
    // itself.
    util().showPopup("POPUP_OK_ID", kDelay);
    run(0.3);
    EXPECT_FALSE(toastShowing());
    util().closePopup(kPopupOK);
    run(1.0);
    // Asked for well within thirty seconds of the short toast. It would be dropped if that one had
    // run its course, and is shown because the popup cut it off.
    util().showPopupAuto("Long", 6, KZUtilManager::kToastAboveBanner);
    run(0.1);
    EXPECT_TRUE(toastShowing());
}

TEST_F(Toasts, NoToastOverHelpOrTheTutorialDialogue) {
    DataManager::getInstance().helpShowing = true;
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_FALSE(toastShowing());
    // The flag sits in the shared data object, and left set it would hold back the toasts of later
    // tests.
    DataManager::getInstance().helpShowing = false;

    auto talk = engine::Node::create();
    auto talkRoot = engine::Node::create();
    // Both nodes carry the same name. Only the inner one is hidden below, so the outer one being
    // there and visible must not be enough to hold a toast back.
    talk->addChild(talkRoot, 0, "TalkLayer");
    mainLayer->addChild(talk, 1001, "TalkLayer");
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_FALSE(toastShowing());
    talkRoot->setVisible(false); // built but put away
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_TRUE(toastShowing());
}

TEST_F(Toasts, NoToastWhileTheRebirthCurtainFalls) {
    auto curtain = engine::Node::create();
    mainLayer->addChild(curtain, 0, "Panel_Rebirth");
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_FALSE(toastShowing());
    curtain->setVisible(false); // risen again
    util().showPopupAuto("Hello", 3, KZUtilManager::kToastAboveBanner);
    EXPECT_TRUE(toastShowing());
}

TEST_F(Toasts, HidingAToastTakesItAwayAtOnceFreesTheNextLongOneAndLeavesAnOpenPopup) {
    util().showPopupAuto("Short", 3, KZUtilManager::kToastAboveBanner);
    run(0.1);
    ASSERT_TRUE(toastShowing());
    util().hideToast();
    EXPECT_FALSE(toastShowing());
    // Follows a toast that showed for only 0.1 s, so the thirty quiet seconds would still be
    // running if hiding counted as an ending.
    util().showPopupAuto("Long", 6, KZUtilManager::kToastAboveBanner);
    run(0.1);
    EXPECT_TRUE(toastShowing()) << "no quiet time after a toast taken away";

    util().hideToast();
    util().showPopup("POPUP_YES_QUIT_GAME", kDelay);
    run(0.3);
    // No toast is up now. The call must neither answer the popup nor hide the layer that the popup
    // shares with toasts.
    util().hideToast();
    EXPECT_EQ(openKey(), "POPUP_YES_QUIT_GAME");
    EXPECT_TRUE(popupLayer()->findDescendant("Popup")->isVisibleInTree());
}

} // namespace
