// The bridge to the game-services plug-in. It signs the player in for the login of a fresh install, whose player
// id may find the record of an earlier one, and reports how the sign-in went to the login. When the player asks for
// the leaderboards it submits the eight scores and shows the boards, signing in first when need be.
#pragma once

#include "plugins/GameServices.h"

#include <array>
#include <cstdint>
#include <string>

class DataManager;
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

    /// The boards by the names the plug-in knows them, in the order their scores are submitted.
    static constexpr std::array<const char*, 8> kBoards{"time",  "jewel",  "rebirth", "collection",
                                                        "merge", "create", "fail",    "level"};
    /// The score of each board, in the order of kBoards.
    static std::array<std::int32_t, kBoards.size()> scores(const DataManager& data);

    static constexpr std::size_t kTimeBoard = 0;
    /// The play-time board's score as the game shows other times: hours, minutes and seconds, after the days.
    static std::string playTimeText(std::int64_t seconds);
    /// The boards' overlay in the player's language and the game's kit.
    static plugins::LeaderboardLook leaderboardLook();

    /// "all" for every board. Without game services the player is told so; signed out, a sign-in comes first.
    void showLeaderboard(const std::string& name);
    /// Nothing while game services are missing or signed out.
    void submitScore(const std::string& name, std::int32_t value);

    /// False when the device has no game services; the start-up says so.
    bool servicesAvailable = true;

private:
    KZFirebaseManager& loginTarget() const;

    plugins::GameServices& services;
    KZFirebaseManager* login;
    bool listening = false;
};
