#include "App/GameApplication.h"

#include "App/RXDevice.h"
#include "App/ViewFit.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Online/KZSdkBoxPlayManager.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"
#include "Screens/ComeBackLayer.h"
#include "Services/KZSoundManager.h"
#include "State/DataManager.h"
#include "backend/App.h"
#include "engine/Director.h"
#include "engine/Resources.h"
#include "plugins/GameServices.h"

namespace {

// Only the main scene holds the come-back screen; on the title scene this finds nothing.
std::shared_ptr<ComeBackLayer> comeBackLayer() {
    const auto game = GameScene::find();
    return game ? game->getChildByName<ComeBackLayer>(ComeBackLayer::kName) : nullptr;
}

void payOfflineEarnings() {
    if (const auto comeBack = comeBackLayer())
        comeBack->showNet(true);
}

} // namespace

bool GameApplication::didFinishLaunching() {
    KZSdkBoxAdsManager::getInstance().initSdkboxAds();
    // The game's times follow the Director's clock, so that a driven run on its virtual clock sees them pass.
    DataManager::getInstance().setWallClock([] { return engine::Director::instance().getClock().now(); });
    backend::App::create();
    if (!plugins::GameServices::isAvailable())
        KZSdkBoxPlayManager::getInstance().servicesAvailable = false;
    // Sign-in goes on in the background from here.
    KZFirebaseManager::getInstance().initFirebase();

    auto& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    DataManager::getInstance().screenHeight = ViewFit::fit(director, RXDevice::getDeviceModel());
    director.setKeepScreenOn(true);
    engine::Resources::addSearchPath(kResourceFolder);

    director.runWithScene(MenuScene::createScene());
    return true;
}

void GameApplication::didEnterBackground() {
    engine::Director::instance().stopAnimation();
    KZSoundManager::getInstance().pauseAll();
    DataManager& data = DataManager::getInstance();
    if (data.dataLoaded) {
        data.endGame();
        // Now, not on the return: gold paid as the game comes back (a reward card left open, a popup answered)
        // moves the saved gold's time before the return's payment can read it.
        if (const auto comeBack = comeBackLayer())
            comeBack->holdTimeAway();
    }
    KZFirebaseManager::getInstance().goAway();
}

void GameApplication::willEnterForeground() {
    engine::Director::instance().startAnimation();
    // A reward card keeps every sound paused until it closes, and its close resumes them.
    if (!KZSdkBoxAdsManager::getInstance().fullShowing)
        KZSoundManager::getInstance().resumeAll();
    KZFirebaseManager::getInstance().comeBack();
    // Posted, so that it waits while a modal popup holds the engine, and runs after the frames have started again.
    engine::Director::instance().post(payOfflineEarnings);
}
