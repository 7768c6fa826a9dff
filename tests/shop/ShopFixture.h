// A game state wired to a record that remembers what was written, screens that note what they were asked, the ads
// plug-in over a real backend application (so that its placements load while online), and frames stepped by hand.
#pragma once

#include "SceneFixture.h"
#include "ScratchFolder.h"

#include "Online/HouseCards.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Online/PackageGrant.h"
#include "Online/ShopScreens.h"
#include "backend/App.h"
#include "engine/Clock.h"
#include "plugins/Ads.h"

#include <filesystem>
#include <string>
#include <vector>

// Every request in order, as "call(argument)".
class NotedShopScreens : public ShopScreens {
public:
    void refreshTopLabel(int part) override { note("refreshTopLabel", part); }
    void checkBottomAlram(int tab) override { note("checkBottomAlram", tab); }
    void setAutoMerge(bool on) override { note("setAutoMerge", on); }
    void setBuyRemoveVideo() override { calls.push_back("setBuyRemoveVideo"); }
    void openThirdBottle() override { calls.push_back("openThirdBottle"); }
    void showGradeAutoOwned(int grade) override { note("showGradeAutoOwned", grade); }
    void resetPackage() override { calls.push_back("resetPackage"); }
    void resetPosition() override { calls.push_back("resetPosition"); }
    void showPopup(const PopupRequest& request) override { popups.push_back(request); }
    void pauseForVideo(bool on) override {
        note("pauseForVideo", on);
        paused = on;
    }

    std::vector<std::string> popupKeys() const {
        std::vector<std::string> keys;
        for (const auto& popup : popups)
            keys.push_back(popup.key);
        return keys;
    }

    std::vector<std::string> calls;
    std::vector<PopupRequest> popups;
    bool paused = false;

private:
    void note(const char* call, int argument) {
        calls.push_back(std::string(call) + "(" + std::to_string(argument) + ")");
    }
};

class ShopFixture : public SceneFixture {
protected:
    // 2026-03-14 12:00:00 UTC.
    static constexpr double kNoon = 1'773'489'600;

    ShopFixture() {
        backend::App::destroy();
        backend::Options options;
        options.location = (folder / "gloptrix.db").string();
        options.deviceSecret = "a device of the shop's tests";
        backend::App::setDefaultOptions(options);
        backend::App::create();
        data.setRecordWriter(&record);
        engine::Director::instance().setClock(clock);
        data.setWallClock([clock = clock] { return clock->now(); });
        ads.setListener(&bridge);
        ads.setHouseCards(makeHouseCards());
        ads.start();
    }

    ~ShopFixture() override {
        ads.reset();
        ads.setListener(nullptr);
        engine::Director::instance().resume();
        backend::App::destroy();
    }

    // Runs frames of the engine; paused frames advance nothing, but the wall clock moves all the same.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            clock->advance(kFrame);
            engine::Director::instance().step(kFrame);
        }
    }

    // Loads a reward video, as the main scene's ads tick asks for one.
    void loadVideo() {
        bridge.loadAdReward();
        run(plugins::Ads::kLoadSeconds + 0.1);
        ASSERT_TRUE(bridge.rewardLoaded);
    }

    // Taps the reward card's close button.
    void closeVideo() {
        auto close =
            engine::Director::instance().getOverlay()->findDescendant<engine::Widget>(plugins::Ads::kCloseButton);
        ASSERT_TRUE(close) << "no reward card";
        const engine::Vec2 centre =
            close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2});
        close->touchBegan(centre);
        close->touchEnded(centre);
    }

    // Plays a whole video of the kind, watched to the end or closed after `watched` seconds.
    void watch(int kind, double watched = plugins::Ads::kRewardSeconds + 0.5) {
        loadVideo();
        bridge.showAdReward(kind);
        clock->advance(watched);
        closeVideo();
    }

    ScratchFolder scratch{"shop"};
    const std::filesystem::path& folder = scratch.path();
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kNoon);
    int tutorialStep = 18;
    WrittenRecord record;
    DataManager data;
    NotedShopScreens screens;
    plugins::Ads ads;
    KZSdkBoxAdsManager bridge{{.ads = ads, .data = data, .screens = screens, .tutorialStep = tutorialStep}};
    PackageGrant grant{data, screens};
};
