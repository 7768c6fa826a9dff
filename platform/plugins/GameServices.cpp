#include "plugins/GameServices.h"

#include "backend/App.h"

namespace plugins {

GameServices& GameServices::instance() {
    static GameServices services;
    return services;
}

bool GameServices::isAvailable() {
    return backend::App::instance() != nullptr;
}

void GameServices::start() {
    started = isAvailable();
}

void GameServices::signIn() {
    if (!started)
        return;
    backend::App::instance()->post([this] {
        accountId = backend::App::instance()->leaderboards().accountId();
        if (listener)
            listener->onConnectionStatusChanged(kStatusConnected);
    });
}

void GameServices::submitScore(const std::string& board, std::int64_t score) {
    if (isSignedIn())
        backend::App::instance()->leaderboards().submit(board, score, playerName);
}

} // namespace plugins
