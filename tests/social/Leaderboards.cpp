// The leaderboards' order and the viewer's own place, from a board as the tree holds it; and the eight scores.
#include "Online/KZSdkBoxPlayManager.h"
#include "State/DataManager.h"
#include "backend/Snapshot.h"
#include "plugins/GameServices.h"

#include <gtest/gtest.h>

namespace {

using backend::Snapshot;
using backend::Value;
using plugins::LeaderboardEntry;

Snapshot player(const std::string& id, const std::string& name, Value score) {
    return Snapshot(id, {Snapshot("n", Value(name)), Snapshot("s", std::move(score))});
}

TEST(Leaderboards, RanksByScoreAndAddsTheViewerBelowTheTop) {
    const Snapshot board("merge",
                         {player("a", "Ann", Value(std::int64_t{50})), player("b", "Bo", Value(std::int64_t{90})),
                          player("c", "Cy", Value(std::int64_t{50})), player("d", "Di", Value("lots")),
                          player("e", "Ed", Value(std::int64_t{10}))});
    using E = LeaderboardEntry;
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "c", std::nullopt, 10),
              (std::vector<E>{{1, "Bo", 90, false}, {2, "Ann", 50, false}, {3, "Cy", 50, true}, {4, "Ed", 10, false}}));
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "e", std::nullopt, 2),
              (std::vector<E>{{1, "Bo", 90, false}, {2, "Ann", 50, false}, {4, "Ed", 10, true}}));
    // A score just submitted counts before the tree holds it; a lower one does not lower the best.
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "e", E{0, "Ed", 70, true}, 2),
              (std::vector<E>{{1, "Bo", 90, false}, {2, "Ed", 70, true}}));
    EXPECT_EQ(plugins::GameServices::rankEntries(board, "b", E{0, "Bo", 5, true}, 1),
              (std::vector<E>{{1, "Bo", 90, true}}));
    EXPECT_EQ(plugins::GameServices::rankEntries(Snapshot("merge"), "z", E{0, "Zo", 3, true}, 10),
              (std::vector<E>{{1, "Zo", 3, true}}));
}

TEST(Leaderboards, TheJewelScoreIsTheEarnedTotalTruncated) {
    DataManager data;
    data.jewelEarned = {100.0, 50.0, 0, 0, 0.9};
    data.playTime = 3600;
    data.rebirthCount = 2;
    data.userLevel = 17;
    const auto scores = KZSdkBoxPlayManager::scores(data);
    EXPECT_EQ(scores[0], 3600);
    EXPECT_EQ(scores[1], 150);
    EXPECT_EQ(scores[2], 2);
    EXPECT_EQ(scores[7], 17);
}

} // namespace
