// Each account's best score on each board, kept in the same database as the tree but outside it.
// Requests keep their order with those of the Database, and are answered the same way.
#pragma once

#include "backend/Error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Link;

struct ScoreEntry {
    int rank = 0; // from 1; of equal scores, the one reached first ranks higher
    std::string playerName;
    std::int64_t score = 0;
    bool own = false;

    bool operator==(const ScoreEntry&) const = default;
};

struct Standings {
    std::vector<ScoreEntry> top;
    std::optional<ScoreEntry> own; // also when it is among the top; absent until this account has a score
};

class Leaderboards {
public:
    using ReadCompletion = std::function<void(Error error, const Standings& standings)>;

    static constexpr int kMaxTopCount = 100;

    Leaderboards(Link& link, std::string accountId);

    // The hash of the account's secret.
    const std::string& accountId() const { return account; }

    // A lower score leaves the best one standing; the name is always taken. A board's name is a valid key.
    void submit(const std::string& board, std::int64_t score, const std::string& playerName);

    void read(const std::string& board, int topCount, ReadCompletion completion);

private:
    Link& link;
    std::string account;
};

} // namespace backend
