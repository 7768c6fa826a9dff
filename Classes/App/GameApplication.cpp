#include "App/GameApplication.h"

#include "App/RXDevice.h"
#include "App/ViewFit.h"

#include "State/DataManager.h"
#include "backend/App.h"
#include "engine/Director.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

bool GameApplication::didFinishLaunching() {
    backend::App::create();

    auto& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    DataManager::getInstance().screenHeight = ViewFit::fit(director, RXDevice::getDeviceModel());
    director.setKeepScreenOn(true);
    engine::Resources::addSearchPath(kResourceFolder);

    // The title scene takes this place once it is written.
    director.runWithScene(engine::Scene::create());
    return true;
}

void GameApplication::didEnterBackground() {
    engine::Director::instance().stopAnimation();
    DataManager& data = DataManager::getInstance();
    if (data.dataLoaded)
        data.endGame();
}

void GameApplication::willEnterForeground() {
    engine::Director::instance().startAnimation();
}
