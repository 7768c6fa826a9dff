// The backend application: it owns the link to the store and the services on top of it.
// The store works on a thread of its own; everything here is for the main thread, and so is every callback.
#pragma once

#include "backend/Auth.h"
#include "backend/Database.h"
#include "backend/Options.h"

#include <functional>
#include <memory>
#include <string>

namespace backend {

class App {
public:
    // For the host, before the game starts.
    static void setDefaultOptions(Options options);

    // Creates the application from the default options, unless it exists. A store that cannot be used is named on
    // standard error, and its requests end with Error::Unavailable.
    static App& create();

    // Null before create and after destroy.
    static App* instance();

    // Destroys the application, if there is one, and answers how many changes could not be saved (see ~App).
    static int destroy();

    // An application beside the process's own, as tests and load runs need.
    explicit App(Options options);

    // Waits up to 3 s for the writes still on their way, and says on standard error if any could not be saved.
    // No callback is called any more.
    ~App();

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Auth& auth() { return *authService; }
    Database& database() { return *databaseService; }

    // The hash of the account's secret: the game-services player, the same on every device that holds the account.
    // Empty without a secret.
    const std::string& accountId() const { return account; }

    // Runs the work in the next pump, from any thread. The plug-ins deliver their answers this way.
    void post(std::function<void()> work);

    // Delivers the answers that are waiting. Once per turn of the loop, also while the game is paused or away.
    void pump();

    // Sends the requests made since the last call; their writes commit as one transaction. Once per turn of the loop.
    void endTurn();

    // Ends the turn, waits and pumps until nothing is outstanding. It does not wait while offline, nor while the
    // store finds no room for the turns that wait.
    void settle();

    // Settles, and also hears of every change that others have committed to a watched node by now.
    void catchUp();

    // While offline, requests wait in order and listeners hear nothing.
    void setOnline(bool online);
    bool online() const;

private:
    std::string account;
    std::unique_ptr<Link> link;
    std::unique_ptr<Auth> authService;
    std::unique_ptr<Database> databaseService;
};

} // namespace backend
