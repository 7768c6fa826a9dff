/*
 * Signs the player in with the backend account, stores best scores and draws the boards as nodes
 * on the Director's overlay. Scores go through submitScore, which notes the best in memory first
 * and then compares it with the stored record. Boards go through openOverlay, which builds the
 * frame, and fillBoard, which reads the scores and draws what rankEntries returns. The two paths
 * meet in submittedBest, so a new score can appear before it is stored. Backend answers arrive
 * later, so their handlers look up the application or the overlay again.
 */
#include "plugins/GameServices.h"

#include "backend/App.h"
#include "backend/Path.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Panel.h"

#include <fmt/format.h>

#include <algorithm>

namespace plugins {

namespace {

// A player's record lies at kBoardsKey / board / account id and holds the score and the name under
// these two keys. Changing either would orphan the records already stored.
constexpr const char* kScoreKey = "s";
constexpr const char* kNameKey = "n";

// The overlay's geometry in design units: a box in the middle of the window, tabs in two rows of four, the rows.
constexpr float kBoxWidth = 1000.f;
constexpr float kBoxHeight = 1500.f;
// Four tabs fill 40 + 4 * 226 + 3 * 4 = 956 of the box's 1000 units, so a wider tab or a fifth in
// a row would not fit.
constexpr float kTabWidth = 226.f;
constexpr float kTabHeight = 96.f;
constexpr int kTabsPerRow = 4;
constexpr float kRowHeight = 80.f;
// Centre of the first row. Ten rows and the viewer's extra one end at 1090 - 10 * 80 = 290, still
// above the close button at 90.
constexpr float kRowsTop = 1090.f;
constexpr float kRankX = 70.f;
constexpr float kNameX = 150.f;
constexpr float kScoreRight = 930.f;
constexpr float kNameWidth = 520.f;
constexpr float kTextSize = 36.f;
constexpr float kHeadingSize = 54.f;
constexpr std::uint8_t kDimOpacity = 170;

std::shared_ptr<engine::Label> label(const std::string& text, const std::string& font, float size,
                                     engine::Color3B colour) {
    auto made = engine::Label::create(text, font, size);
    made->setTextColor(engine::Color4B(colour));
    return made;
}

// Nine-slice drawing lets one image serve both the tabs and the larger close button without
// stretching its corners.
std::shared_ptr<engine::Button> button(const LeaderboardLook& look, const std::string& title, engine::Size size) {
    auto made = engine::Button::create(look.buttonImage);
    made->setNineSliceEnabled(true);
    made->setContentSize(size);
    made->setTitleText(title);
    made->setTitleFont(look.boldFont);
    made->setTitleFontSize(kTextSize);
    made->enableTitleOutline(engine::Color4B{26, 18, 56, 255}, 3);
    return made;
}

} // namespace

// Built on first use and kept until the program exits, which the callbacks that capture this rely
// on.
GameServices& GameServices::instance() {
    static GameServices services;
    return services;
}

bool GameServices::isAvailable() {
    const backend::App* app = backend::App::instance();
    return app && !app->accountId().empty();
}

// Availability is sampled here, so signIn does nothing if the account appeared only after this
// call.
void GameServices::start() {
    started = isAvailable();
}

void GameServices::signIn() {
    backend::App* app = backend::App::instance();
    if (!started || !isAvailable())
        return;
    // The id is copied now but stored when the posted work runs. Until then isSignedIn is false,
    // and a submitScore straight after signIn is dropped.
    app->post([this, id = app->accountId()] {
        accountId = id;
        if (listener)
            listener->onConnectionStatusChanged(kStatusConnected);
    });
}

void GameServices::submitScore(const std::string& board, std::int64_t score) {
    backend::App* app = backend::App::instance();
    // The board and the account id both become parts of the path, so each must be a valid key.
    if (app == nullptr || !isSignedIn() || !backend::isValidKey(board) || !backend::isValidKey(accountId))
        return;
    // try_emplace leaves an existing entry alone, hence the max: 500 followed by 300 keeps 500.
    // This happens before the read, so a board opened meanwhile already counts the score.
    auto [kept, fresh] = submittedBest.try_emplace(board, score);
    if (!fresh)
        kept->second = std::max(kept->second, score);
    const backend::Path entry{kBoardsKey, board, accountId};
    // The handler holds copies, so it writes the name as it was at submission even if
    // setPlayerName is called before the answer comes.
    app->database().read(entry, [entry, score, name = playerName](backend::Error error, const backend::Snapshot& best) {
        backend::App* live = backend::App::instance();
        if (error != backend::Error::None || live == nullptr)
            return;
        const backend::Value& stored = best.child(kScoreKey).value();
        // A missing or non-integer score is replaced, and an equal one is not written again.
        if (!stored.isInteger() || stored.asInteger() < score)
            live->database().write(entry.child(kScoreKey), backend::Value(score));
        // Checked apart from the score, so a renamed player's record is updated even by a score
        // that beats nothing.
        if (best.child(kNameKey).value().asText() != name)
            live->database().write(entry.child(kNameKey), backend::Value(name));
    });
}

std::vector<LeaderboardEntry> GameServices::rankEntries(const backend::Snapshot& board, const std::string& viewer,
                                                        const std::optional<LeaderboardEntry>& own, std::size_t top) {
    // Keeps the account id beside the row, which has no field for it, for the last tie-break.
    struct Held {
        std::string id;
        LeaderboardEntry entry;
    };
    std::vector<Held> all;
    for (const backend::Snapshot& player : board.children()) {
        const backend::Value& score = player.child(kScoreKey).value();
        if (!score.isInteger())
            continue;
        all.push_back(
            {player.key(), {0, player.child(kNameKey).value().asText(), score.asInteger(0), player.key() == viewer}});
    }
    // With 300 stored and 500 submitted the viewer's row becomes 500; with 500 stored and 300
    // submitted the stored row stays, name included.
    if (own) {
        auto held = std::find_if(all.begin(), all.end(), [](const Held& h) { return h.entry.own; });
        if (held == all.end())
            all.push_back({viewer, {0, own->name, own->score, true}});
        else if (held->entry.score < own->score)
            held->entry = {0, own->name, own->score, true};
    }
    // Ids differ between players, so equal scores and names still sort the same way each time.
    std::sort(all.begin(), all.end(), [](const Held& a, const Held& b) {
        if (a.entry.score != b.entry.score)
            return a.entry.score > b.entry.score;
        return a.entry.name != b.entry.name ? a.entry.name < b.entry.name : a.id < b.id;
    });
    std::vector<LeaderboardEntry> shown;
    // Ranks follow position, so tied players get different ones. The loop runs past top to find
    // the viewer: at place 14 with top 10, eleven rows come back, the last ranked 14.
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].entry.rank = static_cast<int>(i) + 1;
        if (i < top || all[i].entry.own)
            shown.push_back(all[i].entry);
    }
    return shown;
}

std::string GameServices::scoreText(const std::string& board, std::int64_t score) const {
    // A board without its own formatter falls through to the plain number, since calling an empty
    // std::function throws.
    for (const auto& each : look.boards)
        if (each.name == board && each.scoreText)
            return each.scoreText(score);
    return fmt::format("{}", score);
}

// Looked up by name each time instead of being remembered, so a closed overlay simply gives null
// to late callbacks.
std::shared_ptr<engine::Node> GameServices::overlayRoot() const {
    const auto& overlay = engine::Director::instance().getOverlay();
    return overlay ? overlay->getChildByName(kOverlayName) : nullptr;
}

void GameServices::showLeaderboard(const std::string& board) {
    openOverlay(board, false);
}

void GameServices::showAllLeaderboards() {
    openOverlay(look.boards.empty() ? std::string() : look.boards.front().name, true);
}

void GameServices::closeLeaderboards() {
    if (auto root = overlayRoot())
        root->removeFromParent();
}

void GameServices::openOverlay(const std::string& board, bool tabs) {
    // Two overlays would share one name, and the lookup by name could then find the old one.
    closeLeaderboards();
    auto& director = engine::Director::instance();
    // An existing overlay is kept, because other plug-ins such as the ads hang their nodes there
    // too.
    if (!director.getOverlay())
        director.setOverlay(engine::Node::create());
    const engine::Size window = director.getVisibleSize();

    auto root = dimmedWindow(window);
    auto box = boardBox(window);
    root->addChild(box);
    addHeadingAndClose(*box);
    auto rows = engine::Node::create();
    rows->setName("Node_Rows");
    box->addChild(rows);
    withTabs = tabs;
    if (tabs)
        addTabs(*box);
    // Must come before fillBoard, which finds the window through the overlay and returns if it is
    // not attached. withTabs is set earlier for the same reason: fillBoard reads it.
    director.getOverlay()->addChild(root);
    fillBoard(board);
}

std::shared_ptr<engine::Panel> GameServices::dimmedWindow(engine::Size window) {
    auto root = engine::Panel::create();
    root->setName(kOverlayName);
    root->setContentSize(window);
    root->setBackgroundColor(engine::Color3B::Black);
    root->setBackgroundOpacity(kDimOpacity);
    root->setTouchEnabled(true); // nothing under it takes a tap
    return root;
}

std::shared_ptr<engine::Panel> GameServices::boardBox(engine::Size window) const {
    auto box = engine::Panel::create();
    box->setName("Panel_Board");
    box->setContentSize({kBoxWidth, kBoxHeight});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(window.width * 0.5f, window.height * 0.5f);
    // Without a panel image the box has no background of its own and its contents stand on the
    // dimmed window.
    if (!look.panelImage.empty()) {
        box->setBackgroundImage(look.panelImage);
        box->setBackgroundImageNineSlice(true);
    }
    box->setTouchEnabled(true);
    return box;
}

void GameServices::addHeadingAndClose(engine::Node& box) {
    auto heading = label(look.heading, look.boldFont, kHeadingSize, look.text);
    heading->setName("Text_Heading");
    heading->setAnchorPoint({0.5f, 0.5f});
    heading->setPosition(kBoxWidth * 0.5f, kBoxHeight - 80.f);
    box.addChild(heading);

    auto close = button(look, look.closeText, {300.f, 110.f});
    close->setName("Button_Board_Close");
    close->setPosition(kBoxWidth * 0.5f, 90.f);
    // Closed at once, also over a paused game, whose posted work waits; the tap holds the button until it is done.
    close->setClickCallback([this](engine::Widget&) { closeLeaderboards(); });
    box.addChild(close);
}

// One tab a board, four to a row under the heading.
void GameServices::addTabs(engine::Node& box) {
    for (std::size_t i = 0; i < look.boards.size(); ++i) {
        const auto& each = look.boards[i];
        auto tab = button(look, each.title, {kTabWidth, kTabHeight});
        tab->setName("Button_Board_" + each.name);
        // Tab centres: the first is at x = 40 + 113 = 153, y = 1310; the fifth starts the second
        // row at x = 153, y = 1204. A third row, at 1098, would run into the score rows.
        const float x = 40.f + kTabWidth * 0.5f + static_cast<float>(i % kTabsPerRow) * (kTabWidth + 4.f);
        const float y = kBoxHeight - 190.f - static_cast<float>(i / kTabsPerRow) * (kTabHeight + 10.f);
        tab->setPosition(x, y);
        // The name is copied because the tap comes long after the loop, when setLook may have
        // replaced the boards.
        tab->setClickCallback([this, name = each.name](engine::Widget&) { fillBoard(name); });
        box.addChild(tab);
    }
}

// Works in two steps: it marks the chosen board and empties the rows at once, then draws the new
// rows when the read answers.
void GameServices::fillBoard(const std::string& board) {
    auto root = overlayRoot();
    if (!root)
        return;
    shownBoard = board;
    auto box = root->getChildByName("Panel_Board");
    for (const auto& each : look.boards) {
        // Null when the overlay was opened on a single board. Otherwise each tab is reset, so the
        // one chosen before loses its mark.
        if (auto tab = box->getChildByName<engine::Button>("Button_Board_" + each.name))
            tab->loadTextureNormal(each.name == board && !look.chosenImage.empty() ? look.chosenImage
                                                                                   : look.buttonImage);
        // A board that the look does not list keeps the general heading.
        if (each.name == board && !withTabs)
            box->getChildByName<engine::Label>("Text_Heading")->setString(each.title);
    }
    auto rows = box->getChildByName("Node_Rows");
    // Cleared before the read so that the previous board's scores don't stand under the new choice
    // while waiting.
    rows->removeAllChildren();
    backend::App* app = backend::App::instance();
    if (app == nullptr || !backend::isValidKey(board))
        return;
    app->database().read({kBoardsKey, board}, [this, board](backend::Error error, const backend::Snapshot& scores) {
        auto current = overlayRoot();
        // Drops an answer that failed, came after closing, or belongs to another board: after
        // tapping A and then B, a late answer for A is ignored.
        if (error != backend::Error::None || !current || board != shownBoard)
            return;
        auto list = current->getChildByName("Panel_Board")->getChildByName("Node_Rows");
        // Cleared again because two reads of the same board can be under way, for example after a
        // double tap, and both answers pass the test above.
        list->removeAllChildren();
        std::optional<LeaderboardEntry> own;
        // Carries this run's best into the ranking, in case the backend's copy is still behind.
        if (const auto best = submittedBest.find(board); best != submittedBest.end())
            own = LeaderboardEntry{0, playerName, best->second, true};
        const auto entries = rankEntries(scores, accountId, own, kTopEntries);
        if (entries.empty()) {
            auto none = label(look.emptyText, look.font, kTextSize, look.text);
            none->setName("Text_Empty");
            none->setAnchorPoint({0.5f, 0.5f});
            none->setPosition(kBoxWidth * 0.5f, kRowsTop);
            list->addChild(none);
        }
        float y = kRowsTop;
        for (const auto& entry : entries) {
            const engine::Color3B colour = entry.own ? look.accent : look.text;
            auto rank = label(std::to_string(entry.rank), look.boldFont, kTextSize, colour);
            rank->setAnchorPoint({0.5f, 0.5f});
            rank->setPosition(kRankX, y);
            auto name = label((entry.own ? "\u25B6 " : "") + entry.name, look.font, kTextSize, colour);
            name->setName(entry.own ? "Text_Own" : "Text_Name");
            name->setAnchorPoint({0.f, 0.5f});
            // The fixed box ends the name at 150 + 520 = 670, leaving 260 units for the score,
            // which grows leftwards from 930.
            name->setDimensions({kNameWidth, kRowHeight - 20.f});
            name->setAlignment(engine::HAlign::Left, engine::VAlign::Center);
            name->setPosition(kNameX, y);
            auto score = label(scoreText(board, entry.score), look.boldFont, kTextSize, colour);
            score->setAnchorPoint({1.f, 0.5f});
            score->setPosition(kScoreRight, y);
            for (const auto& part : {rank, name, score})
                list->addChild(part);
            y -= kRowHeight;
        }
    });
}

} // namespace plugins
