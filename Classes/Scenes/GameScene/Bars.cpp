// What the main scene tells its top and bottom bars. Each bar is a screen of its own under the main scene; until it
// has been built there is nothing to refresh.
#include "Scenes/GameScene.h"

#include "State/DataManager.h"

void GameScene::refreshTopLabel(int) {}

void GameScene::checkBottomAlram(int) {}

void GameScene::resetExpGetPos(const engine::NodePtr&) {}

void GameScene::levelledUp() {
    advanceByLevel();
    constexpr int kSecondBottleLevel = 7;
    if (DataManager::getInstance().userLevel == kSecondBottleLevel)
        setBottleText(1, false);
    refreshTopLabel(1);
}

void GameScene::jewelsChanged() {
    refreshTopLabel(3);
}

void GameScene::goldPlusBought(int grade, int) {
    showGradeGoldPlusIcon(grade);
    showGradeLevel(grade);
    checkGetGoldSecond();
}
