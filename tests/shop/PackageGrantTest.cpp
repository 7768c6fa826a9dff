// What each of the fifteen products grants, what it saves and what it asks of the screens.
#include "ShopFixture.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// Runs PackageGrant on a game state and checks what each grant leaves behind: the DataManager
// fields, the values written to the record, and the calls and popups noted by the screens. The
// table test builds its own state, record and screens for each product, so its amounts are
// absolute. The other tests use the fixture's, where grants add up within a test. No engine frames
// are run, so whatever is checked has happened inside grantPackage itself.
class PackageGrantTest : public ShopFixture {
protected:
    bool called(const std::string& call) const {
        return std::find(screens.calls.begin(), screens.calls.end(), call) != screens.calls.end();
    }
};

TEST_F(PackageGrantTest, EveryProductGrantsWhatItsTableSays) {
    struct Case {
        int index;
        double jewels;
        double force;
        std::string saved; // the flag it saves, if any
        std::string popup;
    };
    const Case cases[] = {
        {0, 150, 150, "I/p1", "POPUP_OK_IAP_OK"},   {1, 1500, 1500, "I/p2", "POPUP_OK_IAP_OK"},
        {2, 6000, 6000, "I/p3", "POPUP_OK_IAP_OK"}, {3, 0, 0, "I/a", "POPUP_OK_IAP_OK_REMOVE_ADS"},
        {4, 50, 0, "I/s", "POPUP_OK_IAP_OK"},       {5, 30, 0, "", "POPUP_OK_IAP_OK"},
        {6, 150, 0, "", "POPUP_OK_IAP_OK"},         {7, 600, 0, "", "POPUP_OK_IAP_OK"},
        {8, 1500, 0, "", "POPUP_OK_IAP_OK"},        {9, 6000, 0, "", "POPUP_OK_IAP_OK"},
        {10, 30000, 0, "", "POPUP_OK_IAP_OK"},      {11, 600, 0, "", "POPUP_OK_IAP_OK"},
        {12, 1500, 0, "", "POPUP_OK_IAP_OK"},       {13, 6000, 0, "", "POPUP_OK_IAP_OK"},
        {14, 30000, 0, "", "POPUP_OK_IAP_OK"},
    };
    for (const Case& c : cases) {
        // A new state for each product keeps the sums at that product's own amounts and the sale
        // unstarted; with a shared one, products 1 and 2 would find the sale already running.
        DataManager fresh;
        WrittenRecord saved;
        fresh.setRecordWriter(&saved);
        NotedShopScreens shown;
        PackageGrant(fresh, shown).grantPackage(c.index);
        EXPECT_EQ(fresh.jewel, c.jewels) << "product " << c.index;
        EXPECT_EQ(fresh.force, c.force) << "product " << c.index;
        if (!c.saved.empty()) {
            // Packages save a true flag while products 3 and 4 save the number 1, so the two are
            // read back differently.
            EXPECT_TRUE(c.index <= 2 ? saved.flag(c.saved) : saved.number(c.saved) == 1) << "product " << c.index;
        }
        EXPECT_EQ(saved.has("T/es"), c.index <= 2) << "only a package starts the sale";
        ASSERT_EQ(shown.popups.size(), 1u);
        EXPECT_EQ(shown.popups[0].key, c.popup);
        // The shop hides what is gone: the package list after a package, the jewel list after the others.
        const std::string refresh = c.index <= 2 ? "resetPackage" : "resetPosition";
        EXPECT_NE(std::find(shown.calls.begin(), shown.calls.end(), refresh), shown.calls.end()) << c.index;
    }
}

TEST_F(PackageGrantTest, AOneTimeProductIsGrantedOnceHoweverFastItIsTapped) {
    for (int index = 0; index <= 4; ++index)
        for (int tap = 0; tap < 3; ++tap)
            grant.grantPackage(index);
    EXPECT_EQ(data.jewel, 150 + 1500 + 6000 + 50);
    EXPECT_EQ(data.force, 150 + 1500 + 6000);
    // Product 3 adds neither jewels nor force, so that it was granted only once shows in this
    // count alone.
    EXPECT_EQ(screens.popups.size(), 5u);
    grant.grantPackage(5);
    grant.grantPackage(5);
    EXPECT_EQ(data.jewel, 150 + 1500 + 6000 + 50 + 60) << "the plain packs may be taken again and again";
}

TEST_F(PackageGrantTest, TheFirstPackageStartsASevenDaySaleThatLaterOnesDoNotExtend) {
    grant.grantPackage(Product::SkillPackage);
    EXPECT_EQ(data.eventShopEndTime, kNoon + 604800);
    EXPECT_EQ(record.number("T/es"), kNoon + 604800);
    EXPECT_TRUE(called("setBuyRemoveVideo"));
    for (int tab = 0; tab <= 3; ++tab)
        EXPECT_TRUE(called("checkBottomAlram(" + std::to_string(tab) + ")"));
    // An hour on, a restarted sale would end at kNoon + 608400, so the unchanged end shows that
    // the second package left it alone.
    clock->advance(3600);
    grant.grantPackage(Product::BottlePackage);
    EXPECT_EQ(data.eventShopEndTime, kNoon + 604800);
    EXPECT_TRUE(called("openThirdBottle"));
}

TEST_F(PackageGrantTest, TheMergePackageMergesForGoodAndRedrawsOnlyTheGradesWithoutTheirOwnAutoMerge) {
    // Four open grades are 0 to 3: grade 1 is passed over because it has its own auto merge, grade
    // 4 because it is not open.
    data.collectionOpenNum = 4;
    data.objectAuto[1] = true;
    data.missionValue[static_cast<int>(Mission::AutoMerges)] = 3;
    grant.grantPackage(Product::MergePackage);
    EXPECT_TRUE(called("setAutoMerge(1)"));
    EXPECT_TRUE(called("showGradeAutoOwned(0)"));
    EXPECT_FALSE(called("showGradeAutoOwned(1)"));
    EXPECT_TRUE(called("showGradeAutoOwned(3)"));
    EXPECT_FALSE(called("showGradeAutoOwned(4)"));
    // The mission goes from 3 straight to 25, not to 4 or 28.
    EXPECT_EQ(record.number("Q/m15"), 25);
}

TEST_F(PackageGrantTest, AnIndexOutsideTheShopDoesNothing) {
    grant.grantPackage(-1);
    grant.grantPackage(15);
    EXPECT_TRUE(screens.calls.empty());
    EXPECT_TRUE(screens.popups.empty());
    EXPECT_TRUE(record.values.empty());
}

} // namespace
