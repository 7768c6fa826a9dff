// The bridge to the game-services plug-in. It signs the player in for the login of a fresh install, whose player
// id may find the record of an earlier one, and reports how the sign-in went to the login.
#pragma once

#include "plugins/GameServices.h"

#include <string>

class KZFirebaseManager;

class KZSdkBoxPlayManager : public plugins::GameServicesListener {
public:
    static KZSdkBoxPlayManager& getInstance();

    /// Reports to the login given, or to the process's own when none is.
    explicit KZSdkBoxPlayManager(plugins::GameServices& services, KZFirebaseManager* login = nullptr);
    KZSdkBoxPlayManager(const KZSdkBoxPlayManager&) = delete;
    KZSdkBoxPlayManager& operator=(const KZSdkBoxPlayManager&) = delete;
    ~KZSdkBoxPlayManager() override;

    /// Starts a sign-in. Without game services the login goes on at once.
    void initSdkboxPlay();

    void onConnectionStatusChanged(int status) override;

    /// False when the device has no game services; the start-up says so.
    bool servicesAvailable = true;

private:
    KZFirebaseManager& loginTarget() const;

    plugins::GameServices& services;
    KZFirebaseManager* login;
    bool listening = false;
};
