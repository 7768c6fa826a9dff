#include "Online/KZSdkBoxPlayManager.h"

#include "Online/KZFirebaseManager.h"

KZSdkBoxPlayManager& KZSdkBoxPlayManager::getInstance() {
    static KZSdkBoxPlayManager manager(plugins::GameServices::instance());
    return manager;
}

KZSdkBoxPlayManager::KZSdkBoxPlayManager(plugins::GameServices& gameServices, KZFirebaseManager* reportTo)
    : services(gameServices), login(reportTo) {}

KZSdkBoxPlayManager::~KZSdkBoxPlayManager() {
    if (listening)
        services.setListener(nullptr);
}

KZFirebaseManager& KZSdkBoxPlayManager::loginTarget() const {
    return login != nullptr ? *login : KZFirebaseManager::getInstance();
}

void KZSdkBoxPlayManager::initSdkboxPlay() {
    if (!servicesAvailable) {
        loginTarget().checkServer();
        return;
    }
    services.setListener(this);
    listening = true;
    services.start();
    services.signIn();
}

void KZSdkBoxPlayManager::onConnectionStatusChanged(int status) {
    const bool connected = status == plugins::GameServices::kStatusConnected && services.isSignedIn();
    loginTarget().gameServicesReported(connected, connected ? services.playerId() : std::string());
}
