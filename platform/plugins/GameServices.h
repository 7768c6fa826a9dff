// The game-services plug-in: it signs the player in with the home's account, whose hash is the player id, so that
// copying the account to another home makes that device the same person. It keeps each player's best score per
// leaderboard in the backend's tree under kBoardsKey, apart from the game's own nodes, and shows the boards on the
// Director's overlay in the look and words the game hands it. The listener is called on the main thread from the
// backend's pump, never from inside the call that asked.
#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {
class Snapshot;
}
namespace engine {
class Node;
class Panel;
struct Size;
} // namespace engine

namespace plugins {

class GameServicesListener {
public:
    virtual ~GameServicesListener() = default;

    virtual void onConnectionStatusChanged(int status) = 0;
};

// One row of a board as shown: its place from 1, the player's name and best score, and whether it is the viewer.
struct LeaderboardEntry {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
    bool own = false;
    bool operator==(const LeaderboardEntry&) const = default;
};

// What the overlay shows in the game's look and language.
struct LeaderboardLook {
    struct Board {
        std::string name;  // as scores are submitted to it
        std::string title; // as the player reads it
        // How its scores read; without one, as plain numbers.
        std::function<std::string(std::int64_t)> scoreText;
    };
    std::vector<Board> boards;
    std::string heading;
    std::string closeText;
    std::string emptyText;
    std::string font;
    std::string boldFont;
    std::string panelImage;  // a nine-slice box
    std::string buttonImage; // a nine-slice button
    std::string chosenImage; // the same for the board on show
    engine::Color3B text = engine::Color3B::White;
    engine::Color3B accent = engine::Color3B::White; // the viewer's own row
};

class GameServices {
public:
    static constexpr int kStatusConnected = 1000;
    static constexpr const char* kBoardsKey = "Leaderboards";
    static constexpr const char* kOverlayName = "Leaderboards";
    // The rows a board shows; the viewer's own place is added below them when it is further down.
    static constexpr std::size_t kTopEntries = 10;

    static GameServices& instance();

    // The services live in the backend, so they are available once its application exists with an account.
    static bool isAvailable();

    // Null for none.
    void setListener(GameServicesListener* newListener) { listener = newListener; }

    // Comes before the first sign-in; starting again changes nothing.
    void start();

    // Reports kStatusConnected to the listener. Does nothing before start, or while the services are unavailable.
    void signIn();
    bool isSignedIn() const { return !accountId.empty(); }

    // Empty until signed in.
    const std::string& playerId() const { return accountId; }

    // The name shown beside the player's scores from the next submission on.
    void setPlayerName(const std::string& name) { playerName = name; }
    void setLook(LeaderboardLook value) { look = std::move(value); }

    // Keeps the score when it beats the player's best on that board (a board name that cannot be a key is
    // ignored). Nothing while signed out.
    void submitScore(const std::string& board, std::int64_t score);
    // Opens the overlay on one board, or on the first of the look's boards with tabs for all of them.
    void showLeaderboard(const std::string& board);
    void showAllLeaderboards();
    // Closes the overlay, if it is open.
    void closeLeaderboards();

    // A board's best entries in order of score (ties by name, then id), the first `top` of them, and the viewer's
    // own entry after them when it is not among them. The viewer's `own` entry counts when it beats what the board
    // holds, since a score just submitted may not be stored yet. A record of another shape is left out.
    static std::vector<LeaderboardEntry> rankEntries(const backend::Snapshot& board, const std::string& viewer,
                                                     const std::optional<LeaderboardEntry>& own, std::size_t top);

private:
    void openOverlay(const std::string& board, bool tabs);
    // The overlay's parts: the dimmed window that takes every tap, the box of the boards, and what the box holds.
    static std::shared_ptr<engine::Panel> dimmedWindow(engine::Size window);
    std::shared_ptr<engine::Panel> boardBox(engine::Size window) const;
    void addHeadingAndClose(engine::Node& box);
    void addTabs(engine::Node& box);
    void fillBoard(const std::string& board);
    std::shared_ptr<engine::Node> overlayRoot() const;
    std::string scoreText(const std::string& board, std::int64_t score) const;

    GameServicesListener* listener = nullptr;
    bool started = false;
    std::string accountId;
    std::string playerName;
    std::map<std::string, std::int64_t> submittedBest; // per board, this run
    LeaderboardLook look;
    bool withTabs = false;
    std::string shownBoard;
};

} // namespace plugins
