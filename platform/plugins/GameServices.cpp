#include "plugins/GameServices.h"

#include "backend/App.h"

namespace plugins {

GameServices& GameServices::instance() {
    static GameServices services;
    return services;
}

bool GameServices::isAvailable() {
    const backend::App* app = backend::App::instance();
    return app && !app->accountId().empty();
}

void GameServices::start() {
    started = isAvailable();
}

void GameServices::signIn() {
    backend::App* app = backend::App::instance();
    if (!started || !isAvailable())
        return;
    app->post([this, id = app->accountId()] {
        accountId = id;
        if (listener)
            listener->onConnectionStatusChanged(kStatusConnected);
    });
}

} // namespace plugins
