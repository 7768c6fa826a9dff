#include "Online/PostedScreens.h"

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
    // To be posted to the main scene, which hands the line to the chat screen (GameScene::refreshChat), once the
    // main scene is there.
    static_cast<void>(line);
}

void PostedScreens::showNotices(std::vector<Notice> notices) {
    engine::Director::instance().post([notices = std::move(notices)]() mutable {
        DataManager::getInstance().commentList = std::move(notices);
        // The main scene's ticker starts again on the new list (GameScene::setComment), once it is there.
    });
}

void PostedScreens::renameAnswered(bool registered) {
    // To be posted to the options screen (OptionLayer::setRenameOK or setRenameFail), once it is there.
    static_cast<void>(registered);
}
