// The game-services plug-in: it signs the player in with the home's account and keeps their best scores.
// The listener is called on the main thread, from the event loop, never from inside the call that asked.
#pragma once

#include <cstdint>
#include <string>

namespace plugins {

class GameServicesListener {
public:
    virtual ~GameServicesListener() = default;

    virtual void onConnectionStatusChanged(int status) = 0;
};

class GameServices {
public:
    static constexpr int kStatusConnected = 1000;

    static GameServices& instance();

    // The services live in the backend, so they are available once its application exists.
    static bool isAvailable();

    // Null for none.
    void setListener(GameServicesListener* newListener) { listener = newListener; }

    // Comes before the first sign-in; starting again changes nothing.
    void start();

    void signIn();
    bool isSignedIn() const { return !accountId.empty(); }

    // Empty until signed in.
    const std::string& playerId() const { return accountId; }

    // The name shown beside the scores submitted from now on.
    void setPlayerName(std::string name) { playerName = std::move(name); }

    // Does nothing while signed out.
    void submitScore(const std::string& board, std::int64_t score);

private:
    GameServicesListener* listener = nullptr;
    bool started = false;
    std::string accountId;
    std::string playerName;
};

} // namespace plugins
