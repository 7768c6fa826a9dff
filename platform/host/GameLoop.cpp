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

#include <fmt/format.h>

#include <cstdio>
#include <exception>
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
    // Reached while an error unwinds too: the game still gets its chance to save, and a second error is said
    // rather than ending the process before the first is reported.
    try {
        close();
    } catch (const std::exception& error) {
        std::fputs(fmt::format("gloptrix: while closing: {}\n", error.what()).c_str(), stderr);
    }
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
    isClosed = true;
    // Whatever the game does on leaving, even failing, the writes on their way still get their time: destroying
    // the application waits for them and says if any could not be saved.
    struct Release {
        ~Release() {
            // The scenes go first, while the services their screens call on leaving still stand; left to the end of
            // the process they would be destroyed after those services.
            engine::Director::instance().end();
            unsaved = backend::App::destroy();
            engine::Audio::shared().close();
        }
        int& unsaved;
    } release{unsaved};
    goToBackground();
}

bool GameLoop::gameEnded() const {
    return engine::Director::instance().hasEnded();
}

} // namespace host
