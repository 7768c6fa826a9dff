/*
 * Runs devices in one process against one database file, on a clock that moves only when a test
 * changes it. The fixture creates the default app, the carrier, before any device exists; launch
 * then builds a device on a home, lists it as running and settles. The operator's reads and writes
 * go through short-lived consoles on the same file.
 */
#include "OnlineFixture.h"

#include "backend/Seed.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

constexpr const char* kAccountSecret = "one account";

backend::Options optionsFor(const std::string& location, const std::string& deviceSecret, const double& clock) {
    backend::Options options;
    options.location = location;
    options.deviceSecret = deviceSecret;
    options.accountSecret = kAccountSecret;
    options.seed = backend::readSeed(GLOPTRIX_SOURCE_DIR);
    // Captured by reference, so apps already built see each later change of the test's clock; the
    // double must outlive them.
    options.clock = [&clock] { return clock; };
    return options;
}

} // namespace

Device::Device(const std::string& location, const Home& home, const double& clock, bool withGameServices)
    : app(optionsFor(location, home.deviceSecret, clock)),
      online(KZFirebaseManager::Platform{data, settings, random, screens, play, &app}) {
    data.setWallClock([&clock] { return clock; });
    settings.open(home.settingsFile);
    play.servicesAvailable = withGameServices;
}

Device::~Device() = default;

OnlineTest::OnlineTest() {
    // Dates depend on the local zone: with UTC, kNoon falls on kToday on every machine, and a zone
    // set by an earlier test is undone.
    setenv("TZ", "UTC0", 1);
    tzset();
    location = (folder / "tree.db").string();
    backend::App::setDefaultOptions(optionsFor(location, "the carrier", now));
    backend::App::create();
}

OnlineTest::~OnlineTest() {
    backend::App::destroy();
}

Home OnlineTest::newHome() {
    ++homes;
    return {fmt::format("device {}", homes), folder / fmt::format("home-{}.json", homes)};
}

std::unique_ptr<Device> OnlineTest::launch(const Home& home, bool withGameServices) {
    auto device = std::make_unique<Device>(location, home, now, withGameServices);
    running.push_back(device.get());
    device->start();
    settle();
    return device;
}

void OnlineTest::forget(std::unique_ptr<Device>& device) {
    // The list holds plain pointers that settle follows, so the entry goes before the device does.
    std::erase(running, device.get());
    device.reset();
}

void OnlineTest::settle() {
    // A few rounds, since one device's writes reach another's listeners and the sign-in comes through the carrier.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        backend::App::instance()->catchUp();
        for (Device* device : running)
            device->app.catchUp();
    }
}

std::string OnlineTest::get(const std::string& path) {
    backend::Console console(location, [this] { return now; });
    return console.get(path);
}

void OnlineTest::set(const std::string& path, const std::string& json) {
    backend::Console console(
        location, [this] { return now; }, backend::readSeed(GLOPTRIX_SOURCE_DIR));
    console.set(path, json);
}

backend::Snapshot OnlineTest::read(Device& device, const std::string& path) {
    // Stays a default snapshot if no answer has come once the app has settled; the error is
    // dropped.
    backend::Snapshot result;
    device.app.database().read(backend::Path::parse(path),
                               [&](backend::Error, const backend::Snapshot& snapshot) { result = snapshot; });
    device.app.settle();
    return result;
}
