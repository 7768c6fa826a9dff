// Leaving and coming back: the chat stops listening while the player is away, and on return play is timed again
// and the clock is asked anew.
#include "Online/KZFirebaseManager.h"

#include "State/DataManager.h"

void KZFirebaseManager::goAway() {
    if (!data.uid.empty() && database != nullptr)
        resetCallbackChat();
}

void KZFirebaseManager::comeBack() {
    data.resumeGame();
    if (!data.uid.empty() && database != nullptr) {
        setServerTime();
        setCallbackChat();
    }
}
