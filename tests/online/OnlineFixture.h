// Devices that run the real login against one fresh database file: each has its own home (sign-in secret and
// local settings), its own game state and random source, and screens that note what they were asked to show.
// The operator edits the database through the console, as gloptrix-db does.
#pragma once

#include "ScratchFolder.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxPlayManager.h"
#include "Online/OnlineScreens.h"
#include "State/DataManager.h"
#include "backend/App.h"
#include "backend/Console.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class NotedScreens : public OnlineScreens {
public:
    struct TakeOver {
        int level;
        std::string day;
        bool operator==(const TakeOver&) const = default;
    };

    void showPopup(const std::string& key, const std::string& text) override { popups.push_back(key + "|" + text); }
    void askTakeOver(int level, const std::string& day) override { takeOvers.push_back({level, day}); }
    void refreshChat(const std::string& line) override { chatLines.push_back(line); }
    void showNotices(std::vector<Notice> notices) override { noticeUpdates.push_back(std::move(notices)); }
    void renameAnswered(bool registered) override { renames.push_back(registered); }

    std::vector<std::string> popups;
    std::vector<TakeOver> takeOvers;
    std::vector<std::string> chatLines;
    std::vector<std::vector<Notice>> noticeUpdates;
    std::vector<bool> renames;
};

/// A device's lasting part: its sign-in secret and its local settings file.
struct Home {
    std::string deviceSecret;
    std::filesystem::path settingsFile;
};

/// One run of the game on a home.
class Device {
public:
    static constexpr std::uint64_t kSeed = 7;

    Device(const std::string& location, const Home& home, const double& clock, bool withGameServices);
    ~Device();

    void start() { online.initFirebase(); }

    backend::App app;
    DataManager data;
    engine::SettingsStore settings;
    engine::Random random{kSeed};
    NotedScreens screens;
    plugins::GameServices services;
    KZSdkBoxPlayManager play{services, &online};
    KZFirebaseManager online;
};

class OnlineTest : public ::testing::Test {
protected:
    /// 2026-03-14 12:00:00 UTC.
    static constexpr double kNoon = 1'773'489'600;
    static constexpr int kToday = 20260314;
    static constexpr double kDay = 86400;

    OnlineTest();
    ~OnlineTest() override;

    Home newHome();
    std::unique_ptr<Device> launch(const Home& home, bool withGameServices = false);
    /// Runs every device's answers, and what they cause in the others, until all is quiet.
    void settle();
    void forget(std::unique_ptr<Device>& device);

    /// The operator's view and hand.
    std::string get(const std::string& path);
    void set(const std::string& path, const std::string& json);
    backend::Snapshot read(Device& device, const std::string& path);

    ScratchFolder scratch{"online"};
    const std::filesystem::path& folder = scratch.path();
    std::string location;
    double now = kNoon;
    std::vector<Device*> running;
    int homes = 0;
};
