/*
 * Signs the device in through the link and reports the state to listeners from callbacks that the
 * link runs later.
 */
#include "backend/Auth.h"

#include "backend/Link.h"

#include <algorithm>

namespace backend {

void Auth::signInAnonymously() {
    if (hasCurrentUser() || signingIn || deviceId.empty())
        return;
    signingIn = true;
    link.signIn([this] {
        signingIn = false;
        userId = deviceId;
        tellListeners();
    });
}

void Auth::addAuthStateListener(AuthStateListener* listener) {
    if (isListening(listener))
        return;
    listeners.push_back(listener);
    // The listener may be removed before this runs, so it is looked up again.
    link.post([this, listener] {
        if (isListening(listener))
            listener->OnAuthStateChanged(*this);
    });
}

void Auth::removeAuthStateListener(AuthStateListener* listener) {
    std::erase(listeners, listener);
}

bool Auth::isListening(AuthStateListener* listener) const {
    return std::ranges::find(listeners, listener) != listeners.end();
}

void Auth::tellListeners() {
    // Callbacks may change listeners, so the loop walks a copy and skips those removed meanwhile.
    const auto listening = listeners;
    for (AuthStateListener* listener : listening)
        if (isListening(listener))
            listener->OnAuthStateChanged(*this);
}

} // namespace backend
