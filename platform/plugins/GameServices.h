// The game-services plug-in: it signs the player in with the home's account, whose hash is the player id, so that
// copying the account to another home makes that device the same person. The listener is called on the main
// thread from the backend's pump, never from inside the call that asked.
#pragma once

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

    // The services live in the backend, so they are available once its application exists with an account.
    static bool isAvailable();

    // Null for none.
    void setListener(GameServicesListener* newListener) { listener = newListener; }

    // Comes before the first sign-in; starting again changes nothing.
    void start();

    // Reports kStatusConnected to the listener. Does nothing before start, or while the services are unavailable.
    void signIn();
    bool isSignedIn() const { return !accountId.empty(); }

    // Empty until signed in.
    const std::string& playerId() const { return accountId; }

private:
    GameServicesListener* listener = nullptr;
    bool started = false;
    std::string accountId;
};

} // namespace plugins
