// The ads plug-in. It contacts nobody: its placements show the house cards that the game hands it, above every
// scene, and it keeps running while the engine is paused, so that a reward card can count down under a paused game.
// Every callback comes on the main thread, never from inside the call that asked for it, except the present report
// of a reward card, which its show brings at once; a close brings the reward (only once the countdown is over),
// then the two dismiss reports.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace plugins {

class AdsListener {
public:
    virtual ~AdsListener() = default;

    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

// What the cards show, from the game. A card is built afresh for each showing. A reward card may hold a button
// "Ad_Close" (the plug-in makes it close the card), a node "Ad_Countdown" (the seconds left are drawn in its box)
// and a node "Ad_Progress" (filled from the left as the seconds pass).
struct HouseCards {
    std::function<engine::NodePtr(const std::string& placement, engine::Size box)> card;
    // The countdown's text with that many whole seconds left; 0 once the reward is earned.
    std::function<std::string(int secondsLeft)> countdownText;
    // Where the centre card stands on the screen, asked as it shows; a box in the middle when unset or empty.
    std::function<engine::Rect(engine::Size visible)> centerFrame;
    std::string countdownFont = "6.Font/NanumSquareBold.ttf";
    float countdownSize = 40.f;
};

class Ads {
public:
    static constexpr const char* kBanner = "banner";
    static constexpr const char* kCenter = "center";
    static constexpr const char* kReward = "reward";
    static constexpr const char* kNodeName = "Ads";
    static constexpr const char* kCloseButton = "Ad_Close";
    // How long a placement takes to load, and how long a reward card runs before it pays.
    static constexpr float kLoadSeconds = 2.f;
    static constexpr int kRewardSeconds = 5;
    // The host's banner height when it names none: a phone banner's share of the screen's height.
    static constexpr float kDefaultBannerShare = 150.f / 1920.f;

    static Ads& instance();

    // Null for none.
    void setListener(AdsListener* newListener) { listener = newListener; }
    void setHouseCards(HouseCards cards) { houseCards = std::move(cards); }

    // Puts the plug-in's node into the Director's overlay, and offers the host method "getBannerHeight" (int(), in
    // pixels) when the host has none. Starting again changes nothing.
    void start();

    // Loads a placement after kLoadSeconds of running time, unless it is loaded or loading; while offline the load
    // fails. Unknown names do nothing.
    void cache(const std::string& name);
    bool isAvailable(const std::string& name) const;
    // Shows a loaded placement (a shown one is used up, except the banner, which stays available, hidden or not).
    void show(const std::string& name);
    void hide(const std::string& name);
    bool isShowing(const std::string& name) const;

    // The banner's height in pixels, as the host reports it.
    static int bannerHeightPixels();

    // Drops every card and load, for a fresh start.
    void reset();

private:
    struct Placement {
        bool loading = false;
        bool loaded = false;
    };

    engine::NodePtr root();
    Placement* find(const std::string& name);
    const Placement* find(const std::string& name) const;
    void finishLoad(const std::string& name);
    engine::NodePtr buildBanner();
    engine::NodePtr buildCenter();
    engine::NodePtr buildReward();
    void closeReward();

    AdsListener* listener = nullptr;
    HouseCards houseCards;
    std::map<std::string, Placement, std::less<>> placements{{kBanner, {}}, {kCenter, {}}, {kReward, {}}};
    engine::NodePtr node;
    double rewardStart = 0.0;
};

} // namespace plugins
