// The life that both programs give the game: it takes the home, hands the engine and the backend what they need,
// launches the game, runs its turns and passes on going to the background, coming back and closing.
// A turn is one engine frame and one round of the backend, in that order; the window draws after it.
#pragma once

#include "host/Application.h"
#include "host/Home.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Clock;
}

namespace host {

struct GameSetup {
    std::filesystem::path homeFolder;
    // A file or a postgresql:// address.
    std::string databaseLocation;
    // The wall clock that the game and the embedded store's timestamps follow.
    std::shared_ptr<engine::Clock> clock;
    // Called from any thread when the backend has answers for the main thread; may be empty.
    std::function<void()> wake;
    // Whether to open the sound device; without one the game plays silently.
    bool sound = true;
};

class GameLoop {
public:
    // Locks the home, opens its settings and secrets, and sets the engine's clock and the backend's options.
    // A home that is taken or cannot be written fails with a std::runtime_error of one line.
    GameLoop(Application& game, const GameSetup& setup);
    // Closes, unless that has been done.
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // False when the game refuses to start.
    bool launch();

    // One frame of `seconds` (none in the background), then the backend's answers and the end of its turn.
    void turn(double seconds);
    // Only the backend's part of a turn.
    void pumpBackend();

    // Each tells the game only of a change: a second background in a row does nothing.
    void goToBackground();
    void comeToForeground();
    bool inBackground() const { return background; }

    // As closing the window: the game goes to the background first, so that it saves, and the backend is given up
    // to 3 s for the last writes. A game that ended itself is not sent to the background: it chose to stop, and
    // after an end such as a login elsewhere, saving would overwrite a newer record.
    void close();
    bool closed() const { return isClosed; }
    // The exit status of a program that closed with changes it could not save (which the close has said on
    // standard error). It is a code of its own, so that whoever started the program can tell it from a failure to
    // start or a script's error (1) and from a command line that cannot be run (2).
    static constexpr int kUnsavedChangesStatus = 3;
    // What the program answers when it ends after the close: 0, or kUnsavedChangesStatus.
    int closingStatus() const { return unsaved > 0 ? kUnsavedChangesStatus : 0; }
    bool gameEnded() const;

    const Home& home() const { return gameHome; }

private:
    Application& game;
    Home gameHome;
    bool launched = false;
    bool background = false;
    bool isClosed = false;
    int unsaved = 0;
};

// The folder of the running program, where its res/ lies.
std::filesystem::path programFolder();

} // namespace host
