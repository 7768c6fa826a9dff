// The process's own ads bridge and package grant, wired to the game's screens, and the start of the ads.
#include "Online/HouseCards.h"
#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Online/PackageGrant.h"
#include "Online/PostedShopScreens.h"
#include "State/DataManager.h"

// Both services here are function-local statics, built on their first getInstance call with
// references to the shared data and screens. initSdkboxAds then wires the bridge to the ads
// plugin.
KZSdkBoxAdsManager& KZSdkBoxAdsManager::getInstance() {
    static KZSdkBoxAdsManager manager(Platform{.ads = plugins::Ads::instance(),
                                               .data = DataManager::getInstance(),
                                               .screens = PostedShopScreens::getInstance(),
                                               .tutorialStep = KZFirebaseManager::getInstance().tutorialStep});
    return manager;
}

// The listener and house cards are set before start and the three load requests, so an event
// raised during those calls already finds its receiver.
void KZSdkBoxAdsManager::initSdkboxAds() {
    ads.setListener(this);
    listening = true;
    ads.setHouseCards(makeHouseCards());
    ads.start();
    loadAdBanner();
    loadAdCenter();
    loadAdReward();
}

PackageGrant& PackageGrant::getInstance() {
    static PackageGrant grant(DataManager::getInstance(), PostedShopScreens::getInstance());
    return grant;
}
