// The bridge to the game-services plug-in. It signs the player in, for the login of a fresh install and for the
// leaderboards, and submits the eight scores whenever the boards are opened.
#pragma once

#include "plugins/GameServices.h"

#include <string>

class KZSdkBoxPlayManager : public plugins::GameServicesListener {
public:
    static constexpr const char* kAllBoards = "all";

    static KZSdkBoxPlayManager& getInstance();

    KZSdkBoxPlayManager(const KZSdkBoxPlayManager&) = delete;
    KZSdkBoxPlayManager& operator=(const KZSdkBoxPlayManager&) = delete;
    ~KZSdkBoxPlayManager() override;

    /// Starts a sign-in. Without game services the login goes on at once.
    void initSdkboxPlay();
    /// Shows one board, or kAllBoards, signing in first if need be.
    void showLeaderboard(const std::string& name);
    void submitScore(const std::string& name, int value);

    void onConnectionStatusChanged(int status) override;

    bool servicesAvailable = true;

private:
    KZSdkBoxPlayManager() = default;
    void submitScores();

    // Fetched first, so that the plug-in outlives this listener.
    plugins::GameServices& services = plugins::GameServices::instance();
};
