#include "host/GameLoop.h"

#include "host/Device.h"
#include "host/Methods.h"

#include "backend/App.h"
#include "backend/Seed.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"

#include <string>

namespace host {
namespace {

void offerDeviceInformation() {
    hostMethods().define<std::string()>("getDeviceModel", deviceModel);
    hostMethods().define<std::string()>("getDeviceSystemVersion", deviceSystemVersion);
}

} // namespace

std::filesystem::path programFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

GameLoop::GameLoop(Application& application, const GameSetup& setup) : game(application), gameHome(setup.homeFolder) {
    gameHome.lock();
    engine::SettingsStore::shared().open(gameHome.settingsFile());

    backend::Options options;
    options.location = setup.databaseLocation;
    options.deviceSecret = gameHome.deviceSecret();
    options.accountSecret = gameHome.accountSecret();
    options.seed = backend::readSeed(programFolder());
    if (setup.clock)
        options.clock = [clock = setup.clock] { return clock->now(); };
    options.wake = setup.wake;
    backend::App::setDefaultOptions(std::move(options));

    auto& director = engine::Director::instance();
    if (setup.clock)
        director.setClock(setup.clock);
    // The host's sheets and the plug-ins' panels live above every scene.
    if (!director.getOverlay())
        director.setOverlay(engine::Node::create());
    engine::InputDispatcher::install();
    engine::Resources::setRoot(programFolder().string());
    engine::Audio::shared().open(setup.sound);
    offerDeviceInformation();
}

GameLoop::~GameLoop() {
    close();
}

bool GameLoop::launch() {
    launched = game.didFinishLaunching();
    return launched;
}

void GameLoop::turn(double seconds) {
    auto& director = engine::Director::instance();
    if (!background && director.isAnimating() && !director.hasEnded())
        director.step(seconds);
    pumpBackend();
}

void GameLoop::pumpBackend() {
    if (backend::App* app = backend::App::instance()) {
        app->pump();
        app->endTurn();
    }
}

void GameLoop::goToBackground() {
    if (background || !launched || gameEnded())
        return;
    background = true;
    // A finger that was down when the game left must not click when it comes back.
    engine::InputDispatcher::instance().cancelPress();
    game.didEnterBackground();
    pumpBackend();
}

void GameLoop::comeToForeground() {
    if (!background || gameEnded())
        return;
    background = false;
    game.willEnterForeground();
}

void GameLoop::close() {
    if (isClosed)
        return;
    goToBackground();
    isClosed = true;
    // Destroying the application waits for the writes still on their way and says if any could not be saved.
    backend::App::destroy();
    engine::Audio::shared().close();
}

bool GameLoop::gameEnded() const {
    return engine::Director::instance().hasEnded();
}

} // namespace host
