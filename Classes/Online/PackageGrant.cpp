/*
 * Turns a product index into changes of the game state and requests to the screens. grantPackage
 * is the gate: it refuses what isOwned reports, picks one of three branches by the order of the
 * Product values, and asks for the popup last. The branches set the very flags that isOwned reads,
 * which is what stops a second grant.
 */
#include "Online/PackageGrant.h"

#include "Online/ShopScreens.h"
#include "State/DataManager.h"

void PackageGrant::grantPackage(int index) {
    if (index < 0 || index >= Product::Count || isOwned(index))
        return;
    // Relies on the order of Product: 0 to 2 are packages, 3 removes the ads, and 4 to 14 give
    // jewels.
    if (index <= Product::MergePackage) {
        grantPackageContents(index);
    } else if (index == Product::RemoveAds) {
        data.adsRemoved = 1;
        data.save(data.adsRemoved);
        screens.resetPosition();
    } else {
        grantJewels(index);
    }
    screens.showPopup(
        PopupRequest{.key = index == Product::RemoveAds ? "POPUP_OK_IAP_OK_REMOVE_ADS" : "POPUP_OK_IAP_OK"});
}

bool PackageGrant::isOwned(int index) const {
    if (index >= Product::SkillPackage && index <= Product::MergePackage)
        return data.packageBought[index];
    if (index == Product::RemoveAds)
        return data.adsRemoved != 0;
    if (index == Product::SpecialJewels)
        return data.specialPackBought != 0;
    // The remaining jewel packs, 5 to 14, leave no mark and can be taken again.
    return false;
}

void PackageGrant::grantPackageContents(int package) {
    // One amount serves both currencies: package 1 gives 1500 jewels and 1500 force.
    const int amount = kJewels[package];
    data.setJewel(JewelReason::Package, amount);
    data.setForce(ForceReason::Package, amount);
    screens.refreshTopLabel(3);
    data.packageBought[package] = true;
    data.save(data.packageBought[package]);
    // The first package starts the sale; a later one does not make it longer.
    if (data.eventShopEndTime == kUnsetTime) {
        // The stored end also marks the sale as started: from a base time of 1,000,000 it is
        // 1,604,800.
        data.eventShopEndTime = data.getBaseTime() + kSaleSeconds;
        data.save(data.eventShopEndTime);
    }
    switch (package) {
    case Package::First:
        screens.setBuyRemoveVideo();
        break;
    case Package::Second:
        screens.openThirdBottle();
        break;
    case Package::Third:
        screens.setAutoMerge(true);
        // Bounded by kGradeCount as well as by the opened grades; those already automatic are
        // skipped.
        for (int grade = 0; grade < data.collectionOpenNum && grade < kGradeCount; ++grade)
            if (!data.objectAuto[grade])
                screens.showGradeAutoOwned(grade);
        data.setQuest(Mission::AutoMerges, kAutoMergeMissionDone);
        break;
    default:
        break;
    }
    screens.resetPackage();
    for (int tab = 0; tab <= 3; ++tab)
        screens.checkBottomAlram(tab);
}

void PackageGrant::grantJewels(int index) {
    if (index == Product::SpecialJewels) {
        data.specialPackBought = 1;
        data.save(data.specialPackBought);
    }
    data.setJewel(JewelReason::Package, kJewels[index]);
    screens.refreshTopLabel(3);
    screens.checkBottomAlram(1);
    screens.checkBottomAlram(2);
    screens.resetPosition();
}
