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
    Auth(Link& link, std::string deviceId);

    // The user appears in a later pump, and the listeners registered by then hear of it.
    void signInAnonymously();

    bool hasCurrentUser() const { return !userId.empty(); }

    // Empty until signed in.
    const std::string& currentUserId() const { return userId; }

    // A listener may remove itself while it is being called.
    void addAuthStateListener(AuthStateListener* listener);
    void removeAuthStateListener(AuthStateListener* listener);

private:
    Link& link;
    std::string deviceId;
    std::string userId;
    std::vector<AuthStateListener*> listeners;
};

} // namespace backend
