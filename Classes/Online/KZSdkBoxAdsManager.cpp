// The placements, the video's pause, and what each reward kind pays.
#include "Online/KZSdkBoxAdsManager.h"

#include "Online/ShopScreens.h"
#include "State/DataManager.h"
#include "State/Saturating.h"
#include "engine/Director.h"

#include <algorithm>

namespace {

// Every popup raised here waits the usual short delay.
PopupRequest popup(std::string key, int value = 0, std::string text = {}) {
    return PopupRequest{.key = std::move(key), .value = value, .text = std::move(text)};
}

} // namespace

KZSdkBoxAdsManager::KZSdkBoxAdsManager(Platform platform)
    : ads(platform.ads), data(platform.data), screens(platform.screens), tutorialStep(platform.tutorialStep) {}

KZSdkBoxAdsManager::~KZSdkBoxAdsManager() {
    // Clearing the listener keeps the ads service from calling back into a destroyed manager.
    if (listening)
        ads.setListener(nullptr);
}

// --- the banner

void KZSdkBoxAdsManager::loadAdBanner() {
    ads.cache(plugins::Ads::kBanner);
}

void KZSdkBoxAdsManager::showAdBanner() {
    if (tutorialStep < kBannerTutorialStep || data.adsRemoved)
        return;
    if (ads.isAvailable(plugins::Ads::kBanner)) {
        bannerShown = true;
        ads.show(plugins::Ads::kBanner);
    } else {
        // With no banner ready this call just requests one; showing it takes another call.
        loadAdBanner();
    }
}

void KZSdkBoxAdsManager::hideAdBanner() {
    ads.hide(plugins::Ads::kBanner);
    loadAdBanner();
}

float KZSdkBoxAdsManager::getBannerHeight(int force) {
    if (data.adsRemoved == 1)
        return 0.f;
    // The height is kept after the first reading, and a non-zero force measures again. Pixels are
    // scaled from the frame to the design resolution: 100 pixels on a frame 2000 high with a
    // design height of 1000 give 50.
    if (!(bannerHeight > 0.f) || force != 0) {
        const auto& director = engine::Director::instance();
        const float pixels = static_cast<float>(plugins::Ads::bannerHeightPixels());
        bannerHeight = pixels * director.getDesignResolution().height / director.getFrameSize().height;
    }
    return bannerHeight;
}

// --- the centre card

void KZSdkBoxAdsManager::loadAdCenter() {
    ads.cache(plugins::Ads::kCenter);
}

void KZSdkBoxAdsManager::showAdCenter() {
    if (data.adsRemoved)
        return;
    if (ads.isAvailable(plugins::Ads::kCenter)) {
        // The loaded card is used up by showing it; the flag rises again when adViewDidReceiveAd
        // reports the next one.
        centerLoaded = false;
        ads.show(plugins::Ads::kCenter);
    }
}

void KZSdkBoxAdsManager::hideAdCenter() {
    ads.hide(plugins::Ads::kCenter);
    loadAdCenter();
}

// --- reward videos

void KZSdkBoxAdsManager::loadAdReward() {
    ads.cache(plugins::Ads::kReward);
}

void KZSdkBoxAdsManager::showAdReward(int kind) {
    // The kind is remembered here because reward() ignores its arguments: this field alone tells
    // which reward a finished video pays.
    rewardId = kind;
    if (kind == AdRewardKind::SkillReset && data.packageBought[Package::First]) {
        // The skill package resets without a video, and so without the quests that count videos.
        getAdReward();
        return;
    }
    if (!ads.isAvailable(plugins::Ads::kReward)) {
        // No video will run, so the kind is dropped and a stray report pays nothing.
        rewardId = AdRewardKind::None;
        return;
    }
    rewardLoaded = false;
    ads.show(plugins::Ads::kReward);
}

void KZSdkBoxAdsManager::setAdRewardOK() {
    screens.pauseForVideo(true);
}

// Runs when the video closes, whether or not a reward was reported: the game resumes and the next
// video is requested.
void KZSdkBoxAdsManager::setAdRewardCancel() {
    screens.pauseForVideo(false);
    loadAdReward();
}

void KZSdkBoxAdsManager::adViewDidReceiveAd(const std::string& name) {
    if (name == plugins::Ads::kCenter)
        centerLoaded = true;
    else if (name == plugins::Ads::kReward)
        rewardLoaded = true;
}

void KZSdkBoxAdsManager::adViewWillPresentScreen(const std::string& name) {
    if (name != plugins::Ads::kReward)
        return;
    fullShowing = true;
    setAdRewardOK();
}

void KZSdkBoxAdsManager::adViewDidDismissScreen(const std::string& name) {
    if (name == plugins::Ads::kReward)
        endVideo();
}

void KZSdkBoxAdsManager::adViewWillDismissScreen(const std::string& name) {
    if (name == plugins::Ads::kReward)
        endVideo();
}

// The first of the two dismiss reports ends the video; the second finds it ended.
void KZSdkBoxAdsManager::endVideo() {
    if (!fullShowing)
        return;
    fullShowing = false;
    setAdRewardCancel();
}

void KZSdkBoxAdsManager::reward(const std::string&, const std::string&, double) {
    // A report that nobody asked for counts as no view either.
    if (rewardId == AdRewardKind::None)
        return;
    // Paying resets rewardId to None, so a repeated report for the same video stops at the check
    // above and neither pays nor counts for the quests again.
    getAdReward();
    data.addQuest(DailyQuest::Videos, 1);
    data.addQuest(Mission::Videos, 1);
}

void KZSdkBoxAdsManager::getAdReward() {
    const int kind = rewardId;
    // The kind indexes adCount below, so one outside the array is turned away before anything is
    // paid.
    if (kind < 0 || kind >= kAdRewardKindCount)
        return;
    // The reward is paid before the view is counted, and payAutoMerge relies on that order when it
    // reads adCount.
    payReward(kind);
    data.adCount[kind] = addSaturating(data.adCount[kind], 1);
    data.save(data.adCount[kind]);
    rewardId = AdRewardKind::None;
}

void KZSdkBoxAdsManager::payReward(int kind) {
    switch (kind) {
    case AdRewardKind::SkillReset:
        paySkillReset();
        break;
    case AdRewardKind::SkyBonus:
        paySkyBonus();
        break;
    case AdRewardKind::FreeGradeOpen:
        data.freeGradeOpen = true;
        break;
    case AdRewardKind::AutoMerge:
        payAutoMerge();
        break;
    case AdRewardKind::ComeBackGold:
        payComeBackGold();
        break;
    // An unlisted kind within the range pays nothing, yet getAdReward still counts it.
    default:
        break;
    }
}

void KZSdkBoxAdsManager::paySkillReset() {
    // The loop takes references, so the reset lands in the stored times and not in copies.
    for (double& used : data.skillUseTime) {
        used = kUnsetTime;
        data.save(used);
    }
    // The time of the reset is stamped just for players without the package, whose reset came from
    // a video.
    if (!data.packageBought[Package::First]) {
        data.skillAdResetTime = data.getBaseTime();
        data.save(data.skillAdResetTime);
    }
}

void KZSdkBoxAdsManager::paySkyBonus() {
    ++data.skyBonusCount;
    data.save(data.skyBonusCount);
    // The first counter is saved and starts again at 0 on a new day; this one is not saved here.
    ++data.skyBonusSessionCount;
    const int amount = data.skyBonusValue;
    switch (data.skyBonusType) {
    case SkyBonusType::Jewel:
        data.setJewel(JewelReason::SkyBonus, amount);
        screens.showPopup(popup("POPUP_OK_SKY_BONUS_JEWEL", amount));
        screens.checkBottomAlram(1);
        screens.checkBottomAlram(2);
        break;
    case SkyBonusType::Force:
        data.setForce(ForceReason::SkyBonus, amount);
        screens.showPopup(popup("POPUP_OK_SKY_BONUS_FORCE", amount));
        screens.checkBottomAlram(0);
        screens.checkBottomAlram(3);
        break;
    case SkyBonusType::Gold:
        data.setGold(GoldReason::SkyBonus, amount);
        // Gold goes to the popup as text already formatted with its unit, so the number stays 0;
        // jewels and force pass the plain amount.
        screens.showPopup(popup("POPUP_OK_SKY_BONUS_GOLD", 0, DataManager::getGoldUnit(amount)));
        screens.checkBottomAlram(1);
        break;
    default:
        break;
    }
    // Clearing the type closes the bonus: another call before a new one is set would raise the
    // counters but pay nothing.
    data.skyBonusType = SkyBonusType::None;
}

void KZSdkBoxAdsManager::payAutoMerge() {
    screens.setAutoMerge(true);
    // The current video is not in this count yet, so an entry of 3 in kPackageOfferViews would
    // bring the offer on the fourth counted view.
    const int views = data.adCount[AdRewardKind::AutoMerge];
    if (std::find(std::begin(kPackageOfferViews), std::end(kPackageOfferViews), views) != std::end(kPackageOfferViews))
        screens.showPopup(popup("POPUP_YES_AD_BUY_PACKAGE_3"));
}

void KZSdkBoxAdsManager::payComeBackGold() {
    // Time away beyond the cap earns nothing more. Below it, 600 seconds at 5 gold a second pay
    // 3000.
    const int seconds = std::min(data.comeBackSeconds, kComeBackCapSeconds);
    data.setGold(GoldReason::Offline, data.goldPerSecond * seconds);
}
