// The collection album: which entry is offered, what opening one costs and gives, and when the rating prompt comes.
#include "MainLayerFixture.h"

#include "Screens/CollectionLayer.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

#include <fmt/format.h>

namespace {

// Checks the rating prompt's rule as a plain function over a table, and the album itself by taps
// in a hosted main layer. The screen tests set the open entries and the reached grade in the
// shared DataManager, show the album, tap, and read back the data and labels. Entries count from
// 0, so with n entries open the next on offer is entry n. SetUp marks the record as loaded,
// without which a tap opens nothing.
struct ReviewCase {
    int entry;
    int stored;
    int next; // -1: no prompt
};

TEST(CollectionReview, AsksAtFixedEntriesByTheStoredStage) {
    // A prompt comes when the stored stage is below the entry's own: entry 6 has stage 0, entries
    // 10 and 14 share stage 1, 18 has 2 and 22 has 3. So entry 14 still asks a player with 0
    // stored, but not one with 1. Entries 7 and 26 give no prompt even with -1 stored.
    const ReviewCase cases[] = {
        {6, -1, 0}, {6, 0, -1},  {10, -1, 1}, {10, 0, 1},  {10, 1, -1}, {14, 0, 1},   {14, 1, -1},
        {18, 1, 2}, {18, 2, -1}, {22, 2, 3},  {22, 3, -1}, {7, -1, -1}, {26, -1, -1},
    };
    for (const ReviewCase& c : cases)
        EXPECT_EQ(CollectionLayer::reviewStageFor(c.entry, c.stored), c.next) << c.entry << " with " << c.stored;
}

class CollectionLayerTest : public MainLayerFixture {
protected:
    void SetUp() override {
        MainLayerFixture::SetUp();
        auto& data = DataManager::getInstance();
        data.dataLoaded = true;
        album = CollectionLayer::create();
        mainLayer->addChild(album, 996, CollectionLayer::kName);
    }

    // Puts back a new player's values, one open entry and level 1 with nothing earned or spent,
    // because DataManager is shared and would carry this test's state into the next.
    void TearDown() override {
        auto& data = DataManager::getInstance();
        data.dataLoaded = false;
        data.collectionOpenNum = 1;
        data.reachedGrade = 0;
        data.force = 0;
        data.forceEarned.fill(0);
        data.forceSpent.fill(0);
        data.userLevel = 1;
        data.userExp = 0;
        MainLayerFixture::TearDown();
    }

    // Opens the album with `open` entries open and the board having shown the next grade.
    void openAlbum(int open) {
        auto& data = DataManager::getInstance();
        data.collectionOpenNum = open;
        data.reachedGrade = open;
        album->show(true);
        run(0.5);
    }

    // False both for a hidden row and for one that is shown but still closed; the panel is looked
    // up only once the row is known to be shown.
    bool entryOpen(int n) const {
        return shown(fmt::format("List_{}", n)) &&
               mainLayer->findDescendant(fmt::format("List_{}", n))->findDescendant("Panel_Open")->isVisible();
    }

    std::string text(const std::string& name) const {
        return mainLayer->findDescendant<engine::Text>(name)->getString();
    }

    std::shared_ptr<CollectionLayer> album;
};

TEST_F(CollectionLayerTest, ANewPlayerOpensTheSecondEntryForFree) {
    openAlbum(1);
    EXPECT_TRUE(entryOpen(0));
    EXPECT_FALSE(entryOpen(1));
    EXPECT_FALSE(entryOpen(2));
    EXPECT_EQ(text("Text_2"), "1/28");

    tap("Button_Open_1");
    const auto& data = DataManager::getInstance();
    EXPECT_EQ(data.collectionOpenNum, 2);
    EXPECT_TRUE(entryOpen(1));
    EXPECT_FALSE(entryOpen(2));
    // There was no force to spend, so an entry with a price would have stayed closed.
    EXPECT_EQ(data.force, 0);
    EXPECT_EQ(data.userExp, 0) << "the second entry gives no experience";
    EXPECT_EQ(text("Text_2"), "2/28");
}

TEST_F(CollectionLayerTest, NothingIsOfferedBeforeTheBoardShowsTheGrade) {
    auto& data = DataManager::getInstance();
    // Set by hand, since openAlbum would raise the reached grade to 3 as well. Entry 3 is next,
    // and a reached grade of 2 is one short of it.
    data.collectionOpenNum = 3;
    data.reachedGrade = 2;
    album->show(true);
    run(0.5);
    EXPECT_FALSE(shown("Button_Open_3"));
}

TEST_F(CollectionLayerTest, TheFifthEntryCostsForceAndItsLevelUpWaitsForTheLabel) {
    auto& data = DataManager::getInstance();
    const int price = DataManager::getObjectOpenPrice(4);
    ASSERT_GT(price, 0);
    // One short of the price. The balance and the earned ledger get the same amount here and
    // below, so that the two agree.
    data.force = price - 1;
    data.forceEarned[0] = price - 1;
    openAlbum(4);
    EXPECT_EQ(mainLayer->findDescendant("Button_Open_4")->findDescendant<engine::Text>("Text_1")->getString(),
              fmt::format("{}", price))
        << "the button shows the price";

    tap("Button_Open_4");
    EXPECT_EQ(data.collectionOpenNum, 4) << "force short of the price opens nothing";
    EXPECT_FALSE(entryOpen(4));

    data.force = price;
    data.forceEarned[0] = price;
    tap("Button_Open_4");
    EXPECT_EQ(data.collectionOpenNum, 5);
    EXPECT_EQ(data.force, 0);
    EXPECT_EQ(data.userLevel, 1) << "30 experience is held back from levelling up";
    EXPECT_EQ(data.userExp, 30);
    // The label still holds the level-up back after 2.6 seconds, and 0.4 later it has come. Level
    // 2 takes 5 of the 30 experience, which leaves 25.
    run(2.6);
    EXPECT_EQ(data.userLevel, 1);
    run(0.4);
    EXPECT_EQ(data.userLevel, 2) << "the level-up comes when the label is gone";
    EXPECT_EQ(data.userExp, 25);
}

TEST_F(CollectionLayerTest, TheLastEntryOpensAllTwentyEight) {
    auto& data = DataManager::getInstance();
    data.force = DataManager::getObjectOpenPrice(27);
    data.forceEarned[0] = data.force;
    openAlbum(27);
    // The last row has to be scrolled into view before its button can be tapped.
    mainLayer->findDescendant<engine::ScrollView>("ScrollView")->jumpToBottom();
    tap("Button_Open_27");
    EXPECT_EQ(data.collectionOpenNum, 28);
    EXPECT_TRUE(entryOpen(27));
    EXPECT_EQ(text("Text_2"), "28/28");
}

TEST_F(CollectionLayerTest, ClicksWaitForTheRecord) {
    openAlbum(1);
    // The same tap opens the entry in the new player's test, so here it is the unloaded record
    // that stops it.
    DataManager::getInstance().dataLoaded = false;
    tap("Button_Open_1");
    EXPECT_EQ(DataManager::getInstance().collectionOpenNum, 1);
}

TEST_F(CollectionLayerTest, AnOpenEntryShowsItsZorbyLarge) {
    openAlbum(2);
    tap("Button_Big_1");
    EXPECT_TRUE(shown("Panel_Big"));
    EXPECT_EQ(mainLayer->findDescendant("Panel_Big")->findDescendant<engine::Text>("Text")->getString(), "Sprig");
}

} // namespace
