// Anonymous sign-in. The user is the device: its id is the hash of the device's secret, the same on every run.
// Listeners are called on the main thread, from App::pump.
#pragma once

#include <string>
#include <vector>

namespace backend {

class Auth;
class Link;

class AuthStateListener {
public:
    virtual ~AuthStateListener() = default;
    virtual void OnAuthStateChanged(Auth& auth) = 0;
};

class Auth {
public:
    Auth(Link& storeLink, std::string device) : link(storeLink), deviceId(std::move(device)) {}

    // Goes through the store's link in order with the requests, so it waits while offline. The user appears in a
    // later pump, and the listeners registered by then hear of it. Without a device id nobody signs in.
    void signInAnonymously();

    bool hasCurrentUser() const { return !userId.empty(); }

    // Empty until signed in.
    const std::string& currentUserId() const { return userId; }

    // A listener hears of the state as it is in a later pump, and then of each change. It may remove itself while
    // it is being called.
    void addAuthStateListener(AuthStateListener* listener);
    void removeAuthStateListener(AuthStateListener* listener);

private:
    bool isListening(AuthStateListener* listener) const;
    void tellListeners();

    Link& link;
    std::string deviceId;
    std::string userId;
    bool signingIn = false;
    std::vector<AuthStateListener*> listeners;
};

} // namespace backend
