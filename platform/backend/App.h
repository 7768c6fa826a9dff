// The backend application: it owns the link to the store and the services on top of it.
// The store works on a thread of its own; everything here is for the main thread, and so is every callback.
#pragma once

#include "backend/Auth.h"
#include "backend/Database.h"
#include "backend/Leaderboards.h"
#include "backend/Options.h"

#include <functional>
#include <memory>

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

    // Destroys the application, if there is one.
    static void destroy();

    // An application beside the process's own, as tests and load runs need.
    explicit App(Options options);

    // Waits up to 3 s for the writes still on their way, and says on standard error if any could not be saved.
    // No callback is called any more.
    ~App();

    Auth& auth() { return authService; }
    Database& database() { return databaseService; }
    Leaderboards& leaderboards() { return leaderboardService; }

    // Runs the work in the next pump. The plug-ins deliver their answers this way.
    void post(std::function<void()> work);

    // Delivers the answers that are waiting. Once per turn of the loop.
    void pump();

    // Sends the requests made since the last call; their writes commit as one transaction. Once per turn of the loop.
    void endTurn();

    // Ends the turn, waits and pumps until nothing is outstanding. It does not wait while offline or out of reach.
    void settle();

    // Settles, and also hears of every change that others have committed to a watched node by now.
    void catchUp();

    // While offline, requests wait in order and listeners hear nothing.
    void setOnline(bool online);
    bool online() const;

private:
    std::unique_ptr<Link> link;
    Auth authService;
    Database databaseService;
    Leaderboards leaderboardService;
};

} // namespace backend
