// The leaderboards' order and the viewer's own place, from a board as the tree holds it; and the eight scores.
#include "ScratchFolder.h"

#include "Online/KZSdkBoxPlayManager.h"
#include "State/DataManager.h"
#include "backend/App.h"
#include "backend/Snapshot.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "plugins/GameServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using backend::Snapshot;
using backend::Value;
using plugins::LeaderboardEntry;

// Builds one child of a board, keyed by the player's id, with the name under n and the score under
// s. The score is taken as a Value so that a test can also store one that is not a number.
Snapshot player(const std::string& id, const std::string& name, Value score) {
    return Snapshot(id, {Snapshot("n", Value(name)), Snapshot("s", std::move(score))});
}

TEST(Leaderboards, RanksByScoreAndAddsTheViewerBelowTheTop) {
    // Ann and Cy tie at 50, and Di's score is text. Di is left out and uses up no rank, so Ed
    // comes fourth and not fifth.
    const Snapshot board("merge",
                         {player("a", "Ann", Value(std::int64_t{50})), player("b", "Bo", Value(std::int64_t{90})),
                          player("c", "Cy", Value(std::int64_t{50})), player("d", "Di", Value("lots")),
                          player("e", "Ed", Value(std::int64_t{10}))});
    using E = LeaderboardEntry;
    // Equal scores do not share a rank: Ann and Cy get 2 and 3.
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "c", std::nullopt, 10),
              (std::vector<E>{{1, "Bo", 90, false}, {2, "Ann", 50, false}, {3, "Cy", 50, true}, {4, "Ed", 10, false}}));
    // With a limit of 2 the viewer's row is added after the top two and keeps its real rank of 4,
    // so the result can be one row longer than the limit.
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "e", std::nullopt, 2),
              (std::vector<E>{{1, "Bo", 90, false}, {2, "Ann", 50, false}, {4, "Ed", 10, true}}));
    // A score just submitted counts before the tree holds it; a lower one does not lower the best.
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "e", E{0, "Ed", 70, true}, 2),
              (std::vector<E>{{1, "Bo", 90, false}, {2, "Ed", 70, true}}));
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "b", E{0, "Bo", 5, true}, 1),
              (std::vector<E>{{1, "Bo", 90, true}}));
    // A viewer with no record on an empty board still gets a row from the submitted score alone.
    EXPECT_EQ(plugins::GameServices::rankEntries(Snapshot("merge"), "z", E{0, "Zo", 3, true}, 10),
              (std::vector<E>{{1, "Zo", 3, true}}));
}

TEST(Leaderboards, TheJewelScoreIsTheEarnedTotalTruncated) {
    DataManager data;
    // The sum is 150.9, so the expected 150 tells truncation from rounding, which would give 151.
    data.jewelEarned = {100.0, 50.0, 0, 0, 0.9};
    data.playTime = 3600;
    data.rebirthCount = 2;
    data.userLevel = 17;
    const auto scores = KZSdkBoxPlayManager::scores(data);
    // The position in the result decides which score is meant: 0 is play time, 1 the jewels, 2 the
    // rebirths and 7 the user level.
    EXPECT_EQ(scores[0], 3600);
    EXPECT_EQ(scores[1], 150);
    EXPECT_EQ(scores[2], 2);
    EXPECT_EQ(scores[7], 17);
}

} // namespace

namespace {

// Another player's best on the merge board, beside a node there that is no score at all.
void writeOthersScores(const std::string& location) {
    // The other secrets make this a different player on the same database file. The app is a
    // local, so it is settled and gone before the viewer's own app opens that file.
    backend::App other({.location = location, .deviceSecret = "d2", .accountSecret = "other account", .seed = {}});
    other.database().write({plugins::GameServices::kBoardsKey, "merge", "someone"}, Value(std::string("not a record")));
    other.database().write({plugins::GameServices::kBoardsKey, "merge", "rival", "s"}, Value(std::int64_t{7}));
    other.database().write({plugins::GameServices::kBoardsKey, "merge", "rival", "n"}, Value(std::string("Rival")));
    other.settle();
}

plugins::LeaderboardLook twoBoards() {
    return {.boards = {{"merge", "Merges", {}}, {"level", "Level", {}}},
            .heading = "Ranking",
            .closeText = "Close",
            .emptyText = "None",
            .font = "6.Font/NanumSquareRegular.ttf",
            .boldFont = "6.Font/NanumSquareBold.ttf",
            .panelImage = "3.Box/panel.png",
            .buttonImage = "3.Box/button_violet.png",
            .chosenImage = "3.Box/button_mint.png"};
}

// Two players on one database: each keeps only their best, and the overlay lists both with the viewer marked.
TEST(LeaderboardOverlay, ShowsEveryPlayersBestWithTheViewersOwnMarked) {
    engine::Resources::addSearchPath("res");
    const ScratchFolder folder("social");
    const std::string location = (folder.path() / "boards.db").string();
    writeOthersScores(location);
    // The options must be set before create(), which takes no arguments.
    backend::App::setDefaultOptions(
        {.location = location, .deviceSecret = "d1", .accountSecret = "my account", .seed = {}});
    backend::App& app = backend::App::create();
    auto& director = engine::Director::instance();
    director.setFrameSize({540, 960});
    director.setDesignResolution({1080, 1920}, engine::ViewFit::FixedWidth);
    director.runWithScene(engine::Scene::create());
    auto& services = plugins::GameServices::instance();
    services.start();
    services.signIn();
    // Signing in is not finished when signIn() returns; settling the app comes before the check
    // and before any score is sent.
    app.settle();
    ASSERT_TRUE(services.isSignedIn());
    services.setLook(twoBoards());
    services.setPlayerName("Me");
    services.submitScore("merge", 40);
    app.settle();
    services.submitScore("merge", 12); // lower: the best stays
    services.showAllLeaderboards();
    app.settle();
    app.settle();

    const auto overlay = director.getOverlay()->getChildByName(plugins::GameServices::kOverlayName);
    ASSERT_TRUE(overlay);
    // The viewer's row has its own label name, Text_Own, and the marker stands in front of the
    // name.
    const auto own = overlay->findDescendant<engine::Label>("Text_Own");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getString(), "\u25B6 Me");
    const auto rival = overlay->findDescendant<engine::Label>("Text_Name");
    ASSERT_TRUE(rival); // below, and the record of another shape left out
    EXPECT_EQ(rival->getString(), "Rival");
    // Both the start value and the fallback are -1, so a read without an answer or a missing score
    // cannot pass for 40. The callback writes to this local by reference, so the app is settled
    // while it is still in scope.
    std::int64_t best = -1;
    app.database().read({plugins::GameServices::kBoardsKey, "merge", services.playerId(), "s"},
                        [&best](backend::Error, const Snapshot& score) { best = score.value().asInteger(-1); });
    app.settle();
    EXPECT_EQ(best, 40);

    services.closeLeaderboards();
    EXPECT_FALSE(director.getOverlay()->getChildByName(plugins::GameServices::kOverlayName));
    // The director and the app outlive a test, so the scene is dropped and the app destroyed here,
    // in that order.
    director.runWithScene(nullptr);
    backend::App::destroy();
}

} // namespace
