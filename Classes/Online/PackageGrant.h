// Gives the contents of a shop product when the player takes it: jewels, force, permanent bonuses, ad removal, the
// third bottle and the seven-day event sale that the first package starts. Each changed value is saved at once, the
// screens are refreshed after the grant, and a confirmation popup follows. A one-time product is granted once, however
// often its button is tapped before it disappears.
#pragma once

class DataManager;
class ShopScreens;

/// The shop's products, by the index the grant takes.
namespace Product {
enum : int {
    SkillPackage,
    BottlePackage,
    MergePackage,
    RemoveAds,
    SpecialJewels,
    FirstJewelPack,
    FirstSalePack = 11,
    Count = 15,
};
}

class PackageGrant {
public:
    /// The jewels (and, for the packages, as much force) that each product gives; ad removal gives none.
    static constexpr int kJewels[Product::Count] = {150,  1500, 6000,  0,   50,   30,   150,  600,
                                                    1500, 6000, 30000, 600, 1500, 6000, 30000};
    /// The event sale lasts this long from the first package.
    static constexpr double kSaleSeconds = 604800;
    /// The merge package completes the auto-merge mission at this count.
    static constexpr int kAutoMergeMissionDone = 25;

    static PackageGrant& getInstance();
    PackageGrant(DataManager& state, ShopScreens& shown) : data(state), screens(shown) {}

    /// Grants a product (0..14); any other index, and a one-time product already owned, does nothing.
    void grantPackage(int index);
    /// Whether the product is one-time and already owned, so that taking it again gives nothing.
    bool isOwned(int index) const;

private:
    void grantPackageContents(int package);
    void grantJewels(int index);

    DataManager& data;
    ShopScreens& screens;
};
