/*
 * Passes requests to the main scene through two helpers. onMainScene fixes the scene at the time
 * of asking, and onScreen builds on it to find a child screen once the step runs. pauseForVideo
 * goes round both and acts within the call.
 */
#include "Online/PostedShopScreens.h"

#include "Scenes/GameScene.h"
#include "Screens/DevelopLayer.h"
#include "Screens/ShopLayer.h"
#include "Screens/SkillLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZUtilManager.h"
#include "engine/Director.h"

#include <functional>
#include <memory>

namespace {

// Runs the work on the main scene running now, at the engine's next step, if that scene is still there then.
void onMainScene(std::function<void(GameScene&)> work) {
    // Held weakly, so a waiting request does not keep a closed scene alive. With no scene at the
    // time of asking, lock() gives null later and nothing runs, even if a new scene has opened
    // since.
    std::weak_ptr<GameScene> scene = GameScene::find();
    engine::Director::instance().post([scene, work = std::move(work)] {
        if (const auto target = scene.lock())
            work(*target);
    });
}

// Runs the work on one of the main scene's screens, found by its class's name.
template <class Screen>
void onScreen(std::function<void(Screen&)> work) {
    onMainScene([work = std::move(work)](GameScene& scene) {
        // Looked up when the step runs, so a screen opened after the request still receives it.
        if (const auto screen = scene.getChildByName<Screen>(Screen::kName))
            work(*screen);
    });
}

} // namespace

PostedShopScreens& PostedShopScreens::getInstance() {
    static PostedShopScreens screens;
    return screens;
}

void PostedShopScreens::refreshTopLabel(int part) {
    onMainScene([part](GameScene& scene) { scene.refreshTopLabel(part); });
}

void PostedShopScreens::checkBottomAlram(int tab) {
    onMainScene([tab](GameScene& scene) { scene.checkBottomAlram(tab); });
}

void PostedShopScreens::setAutoMerge(bool on) {
    onMainScene([on](GameScene& scene) { scene.setAutoMerge(on); });
}

void PostedShopScreens::setBuyRemoveVideo() {
    onScreen<SkillLayer>([](SkillLayer& skills) { skills.setBuyRemoveVideo(); });
}

void PostedShopScreens::openThirdBottle() {
    onScreen<DevelopLayer>([](DevelopLayer& research) {
        // The number is set first, so that setOpenBottle runs with three bottles already recorded.
        research.openBottleNum = 3;
        research.setOpenBottle();
    });
}

void PostedShopScreens::showGradeAutoOwned(int grade) {
    // The research screen's second tab, its automatic-merge list.
    onScreen<DevelopLayer>([grade](DevelopLayer& research) { research.setText(1, 1, grade); });
}

void PostedShopScreens::resetPackage() {
    onScreen<ShopLayer>([](ShopLayer& shop) { shop.resetPackage(); });
}

void PostedShopScreens::resetPosition() {
    onScreen<ShopLayer>([](ShopLayer& shop) { shop.resetPosition(); });
}

void PostedShopScreens::showPopup(const PopupRequest& request) {
    // The scene is not used, but going through it drops the popup once that scene has gone. The
    // request is captured by copy, as the caller's reference may have ended by then.
    onMainScene([request](GameScene&) { KZUtilManager::getInstance().showPopup(request, KZUtilManager::kPopupDelay); });
}

void PostedShopScreens::pauseForVideo(bool on) {
    auto& sound = KZSoundManager::getInstance();
    if (on)
        sound.pauseAll();
    else
        sound.resumeAll();
    // Called directly, because posted work waits while the engine is paused, and a release must
    // not wait behind the pause it ends.
    KZUtilManager::getInstance().setPause(on);
}
