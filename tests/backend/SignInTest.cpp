#include "Bench.h"

#include "backend/Identity.h"
#include "plugins/GameServices.h"

namespace {

using backend::App;
using bench::optionsFor;

class Recorder : public backend::AuthStateListener {
public:
    void OnAuthStateChanged(backend::Auth& auth) override { seen.push_back(auth.currentUserId()); }
    std::vector<std::string> seen;
};

TEST(SignIn, TheUserIsTheDeviceKnownByTheHashOfItsSecret) {
    bench::ScratchFolder scratch;
    const std::string location = (scratch.path() / "gloptrix.db").string();
    App app(optionsFor(location, "the device's secret"));
    Recorder listener;
    app.auth().addAuthStateListener(&listener);
    app.auth().signInAnonymously();
    EXPECT_FALSE(app.auth().hasCurrentUser()) << "the user appears in a later pump";
    EXPECT_TRUE(listener.seen.empty());
    app.settle();
    const std::string id = backend::idOfSecret("the device's secret");
    EXPECT_EQ(app.auth().currentUserId(), id);
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"", id})) << "first the state at registration, then the user";
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id.size(), 64u);
    EXPECT_NE(backend::idOfSecret("another device's secret"), id);
}

TEST(SignIn, NeedsADeviceSecret) {
    bench::ScratchFolder scratch;
    App app(optionsFor((scratch.path() / "gloptrix.db").string(), ""));
    app.auth().signInAnonymously();
    app.settle();
    EXPECT_FALSE(app.auth().hasCurrentUser()) << "devices without a secret must not share one user";
}

TEST(SignIn, WaitsWhileOffline) {
    bench::ScratchFolder scratch;
    App app(optionsFor((scratch.path() / "gloptrix.db").string()));
    app.setOnline(false);
    app.auth().signInAnonymously();
    app.settle();
    EXPECT_FALSE(app.auth().hasCurrentUser());
    app.setOnline(true);
    app.settle();
    EXPECT_TRUE(app.auth().hasCurrentUser());
}

class Connection : public plugins::GameServicesListener {
public:
    void onConnectionStatusChanged(int status) override { statuses.push_back(status); }
    std::vector<int> statuses;
};

TEST(GameServices, SignInWithTheAccountAndReportItFromThePump) {
    bench::ScratchFolder scratch;
    auto& services = plugins::GameServices::instance();
    Connection connection;
    services.setListener(&connection);
    App::destroy();
    EXPECT_FALSE(plugins::GameServices::isAvailable());

    auto options = optionsFor((scratch.path() / "gloptrix.db").string());
    options.accountSecret.clear();
    App::setDefaultOptions(options);
    App::create();
    EXPECT_FALSE(plugins::GameServices::isAvailable()) << "without an account there is nobody to sign in";
    App::destroy();

    options.accountSecret = "the account's secret";
    App::setDefaultOptions(options);
    App& app = App::create();
    EXPECT_TRUE(plugins::GameServices::isAvailable());
    services.start();
    services.signIn();
    EXPECT_TRUE(connection.statuses.empty()) << "never from inside the call";
    app.settle();
    EXPECT_EQ(connection.statuses, (std::vector<int>{plugins::GameServices::kStatusConnected}));
    EXPECT_TRUE(services.isSignedIn());
    EXPECT_EQ(services.playerId(), backend::idOfSecret("the account's secret"));
    services.setListener(nullptr);
    App::destroy();
}

} // namespace
