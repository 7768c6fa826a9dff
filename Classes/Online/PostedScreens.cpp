/*
 * Carries each request, with its arguments copied or moved into a closure, to the engine's next
 * step. The scene and the shared DataManager are looked up when the closure runs, so it acts on
 * the state of that moment. Notices and gifts are stored in DataManager there too, even when no
 * main scene is found to show them.
 */
#include "Online/PostedScreens.h"

#include "Scenes/GameScene.h"
#include "Screens/OptionLayer.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Director.h"

#include <utility>

PostedScreens& PostedScreens::getInstance() {
    static PostedScreens screens;
    return screens;
}

void PostedScreens::showPopup(const std::string& key, const std::string& text) {
    engine::Director::instance().post([key, text] {
        auto& util = KZUtilManager::getInstance();
        // Empty text selects the popup call without a text argument.
        if (text.empty())
            util.showPopup(key, KZUtilManager::kPopupDelay);
        else
            util.showPopup(key, text, KZUtilManager::kPopupDelay);
    });
}

void PostedScreens::askTakeOver(int level, const std::string& day) {
    engine::Director::instance().post([level, day] {
        const std::string question = KZTextManager::getInstance().getStringForKey("DATA_PRE", level, day);
        KZUtilManager::getInstance().showPopup("POPUP_YES_CHANGE_DATA", question, KZUtilManager::kPopupDelay);
    });
}

void PostedScreens::refreshChat(const std::string& line) {
    // A line that waited while the player moved to the other room belongs to a room left behind, and is dropped;
    // one that waited while the player left the chat is dropped by the chat screen.
    engine::Director::instance().post([line, room = DataManager::getInstance().chatRoom] {
        auto scene = GameScene::find();
        // The room was captured when the line was posted: a line from room 2 that runs once the
        // player is in room 3 is dropped.
        if (scene && room == DataManager::getInstance().chatRoom)
            scene->refreshChat(line);
    });
}

void PostedScreens::showNotices(std::vector<Notice> notices) {
    engine::Director::instance().post([notices = std::move(notices)]() mutable {
        // The list is replaced before setComment is called. The closure is mutable because moving
        // out of a captured value changes it.
        DataManager::getInstance().commentList = std::move(notices);
        if (auto scene = GameScene::find())
            scene->setComment();
    });
}

void PostedScreens::renameAnswered(bool registered) {
    engine::Director::instance().post([registered] {
        auto scene = GameScene::find();
        // The options may have been closed while the answer waited; it is then dropped.
        auto options = scene ? scene->getChildByName<OptionLayer>(OptionLayer::kName) : nullptr;
        if (!options)
            return;
        if (registered)
            options->setRenameOK();
        else
            options->setRenameFail();
    });
}

void PostedScreens::giftBoxRead(std::vector<GiftData> gifts) {
    engine::Director::instance().post([gifts = std::move(gifts)]() mutable {
        auto& data = DataManager::getInstance();
        data.giftList = std::move(gifts);
        // Counted from the stored list, since the captured one has just been moved from.
        data.giftCount = static_cast<int>(data.giftList.size());
        auto scene = GameScene::find();
        if (!scene)
            return;
        scene->showGiftAlram(data.hasGift);
        // The box opens only for a pending request; otherwise just the alarm is updated.
        if (data.giftboxRequested)
            scene->showGift(true);
    });
}
