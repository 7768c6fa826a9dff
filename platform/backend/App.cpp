/*
 * Keeps the process's one backend application and passes its calls on to the link that the auth
 * and database services share. Default options must be set before create, which copies them only
 * when no application exists.
 */
#include "backend/App.h"

#include "backend/Identity.h"
#include "backend/Link.h"

namespace backend {
namespace {

Options& defaultOptions() {
    static Options options;
    return options;
}

// Without a secret there is nobody to be: an empty id keeps every such device from sharing one.
std::string idOf(const std::string& secret) {
    return secret.empty() ? std::string() : idOfSecret(secret);
}

std::unique_ptr<App>& theApp() {
    static std::unique_ptr<App> app;
    return app;
}

} // namespace

void App::setDefaultOptions(Options options) {
    defaultOptions() = std::move(options);
}

App& App::create() {
    if (!theApp())
        theApp() = std::make_unique<App>(defaultOptions());
    return *theApp();
}

App* App::instance() {
    return theApp().get();
}

int App::destroy() {
    if (!theApp())
        return 0;
    // The count comes from the link, so it is taken before reset destroys it.
    const int unsaved = theApp()->link->leave();
    theApp().reset();
    return unsaved;
}

// Both services are built from *link, so the link member must stay declared before them;
// destruction runs in reverse, and the link outlives them.
App::App(Options options)
    : account(idOf(options.accountSecret)), link(std::make_unique<Link>(options)),
      authService(std::make_unique<Auth>(*link, idOf(options.deviceSecret))),
      databaseService(std::make_unique<Database>(*link)) {}

// Defined here, where Link is a complete type, as unique_ptr needs to delete it.
App::~App() = default;

void App::post(std::function<void()> work) {
    link->post(std::move(work));
}

void App::pump() {
    link->pump();
}

void App::endTurn() {
    link->endTurn();
}

void App::settle() {
    link->settle();
}

void App::catchUp() {
    link->catchUp();
}

void App::setOnline(bool online) {
    link->setOnline(online);
}

bool App::online() const {
    return link->online();
}

} // namespace backend
