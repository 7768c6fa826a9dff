// The game's bridge to the ads plug-in: the banner under the main scene, the centre card under a few full panels,
// and reward videos that pay one of five rewards. It tells the screens how tall the banner is and whether a reward
// video is ready. While a video is on screen the whole game and its sounds are held. A reward is paid once, for
// the kind that asked for it, and only when a video reports it; a report with nothing waiting pays and counts
// nothing.
#pragma once

#include "plugins/Ads.h"

#include <cstdint>
#include <string>

class DataManager;
class ShopScreens;

/// What a reward video pays, as the buttons and popups that ask for one name it.
namespace AdRewardKind {
enum : int { None = -1, SkillReset, SkyBonus, FreeGradeOpen, AutoMerge, ComeBackGold };
}

class KZSdkBoxAdsManager : public plugins::AdsListener {
public:
    struct Platform {
        plugins::Ads& ads;
        DataManager& data;
        ShopScreens& screens;
        const int& tutorialStep;
    };

    /// From the auto-merge view counts at which, before the view is counted, the merge package is offered.
    static constexpr int kPackageOfferViews[] = {2, 7, 12, 22};
    /// A come-back video pays the full income for at most this long.
    static constexpr int kComeBackCapSeconds = 10800;
    /// The banner shows from this tutorial step on.
    static constexpr int kBannerTutorialStep = 3;

    static KZSdkBoxAdsManager& getInstance();

    explicit KZSdkBoxAdsManager(Platform platform);
    KZSdkBoxAdsManager(const KZSdkBoxAdsManager&) = delete;
    KZSdkBoxAdsManager& operator=(const KZSdkBoxAdsManager&) = delete;
    ~KZSdkBoxAdsManager() override;

    /// Listens to the plug-in, hands it the game's house cards, starts it and loads the three placements.
    void initSdkboxAds();

    void loadAdBanner();
    void showAdBanner();
    void hideAdBanner();
    /// The banner's height in design units; 0 once ads are removed. Measured once unless `force` is not 0.
    float getBannerHeight(int force);
    void loadAdCenter();
    void showAdCenter();
    void hideAdCenter();
    void loadAdReward();
    /// Asks for a reward video for an AdRewardKind. Nothing happens when no video is loaded.
    void showAdReward(int kind);
    void setAdRewardOK();
    void setAdRewardCancel();
    /// Pays the kind that waits, counts the view and forgets the kind.
    void getAdReward();

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) override {}
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string&) override {}
    void reward(const std::string& name, const std::string& currency, double amount) override;

    bool bannerShown = false;
    float bannerHeight = 0.f;
    bool centerLoaded = false;
    bool rewardLoaded = false;
    std::int32_t rewardId = AdRewardKind::None;
    bool fullShowing = false;

private:
    void payReward(int kind);
    void paySkillReset();
    void paySkyBonus();
    void payAutoMerge();
    void payComeBackGold();
    void endVideo();

    plugins::Ads& ads;
    DataManager& data;
    ShopScreens& screens;
    const int& tutorialStep;
    bool listening = false;
};
