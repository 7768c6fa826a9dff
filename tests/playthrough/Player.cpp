#include "Player.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace {

// The screen's height in design units; the top bar is on screen once it sits below it.
constexpr double kScreenHeight = 1920.0;
// A reward card pays once its countdown has run; a little more than that is waited.
constexpr double kRewardCardSeconds = 6.0;
// The bottom tabs slide in and out in 0.4 s.
constexpr double kSlideSeconds = 0.5;
// How often the player says how far it has come, in game seconds.
constexpr double kReportSeconds = 300.0;
// The longest quest list: the missions.
constexpr int kQuestRows = 25;
// The title is tapped this often until the game begins, for at most so long.
constexpr double kTitleTapSeconds = 0.5;
constexpr double kTitleLimitSeconds = 30.0;
// Bell rings that the daily bell quest asks for, and how many the player gives it each round.
constexpr int kBellQuestRings = 100;
constexpr int kBellRingsPerRound = 10;
// Game time between two rounds of play: the bottle brews one in 7 s and holds five.
constexpr double kRoundSeconds = 3.0;
// Gold is spent on a level or an upgrade only when it costs at most this share of the gold at hand, so that the
// rest is saved for opening the next row.
constexpr double kSpareShare = 0.25;

constexpr int kTabCollection = 0;
constexpr int kTabResearch = 1;
constexpr int kTabSkills = 2;
constexpr int kTabArtifacts = 3;
constexpr int kTabQuests = 5;
// The rebirth's curtain falls for 2 s, then the new run fades in.
constexpr double kRebirthSeconds = 3.0;
// The scroll buttons move the board in 0.2 s.
constexpr double kScrollSeconds = 0.3;

std::string tabButton(int tab) {
    return "Button_Bottom_" + std::to_string(tab);
}

// The text of an answer such as `ok "Skip"`; empty for an answer that holds no text.
std::string quoted(const std::string& answer) {
    const std::string json = answer.size() > 3 ? answer.substr(3) : std::string();
    return json98::Json::parse(json).string_value();
}

} // namespace

int Talks::which(const std::string& firstLine) const {
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].empty() && lines[k][0] == firstLine)
            return static_cast<int>(k) + 1;
    return 0;
}

Player::Player(const std::filesystem::path& home, const std::filesystem::path& errors, const Talks& talkTable,
               long long now)
    : driven(home, 0, errors, "1080x1920", now), talks(talkTable), startClock(now) {}

std::string Player::ask(const std::string& command) {
    const std::optional<std::string> answer = driven.ask(command);
    if (!answer)
        throw Stuck("the game gave no answer to: " + command);
    return *answer;
}

void Player::act(const std::string& command) {
    const std::string answer = ask(command);
    if (answer != "ok")
        throw Stuck(command + " was answered: " + answer);
}

bool Player::tap(const std::string& node) {
    return ask("tap " + node) == "ok";
}

bool Player::tapOnBoard(const std::string& node) {
    const std::string answer = ask("tap " + node);
    if (answer == "ok")
        return true;
    // A row brought into view only as far as the board's bottom edge lies under the skill buttons; the player
    // scrolls the board to its end, where the newest rows stand clear of them, and taps again.
    if (answer.find("takes the tap") == std::string::npos || !tap("Button_Scroll_Down"))
        return false;
    pass(kScrollSeconds);
    return tap(node);
}

void Player::pass(double seconds) {
    act("wait " + std::to_string(seconds));
    played += seconds;
}

Screen Player::look() {
    const std::string answer = ask("tree");
    if (answer.rfind("ok ", 0) != 0)
        throw Stuck("tree was answered: " + answer);
    return Screen(json98::Json::parse(answer.substr(3)));
}

int Player::quit() {
    return driven.close();
}

// --- the first minutes

void Player::passTitle() {
    // The first launch waits on the title for a tap; a tap before the record has loaded does nothing.
    for (double waited = 0.0; !look().shown("GameScene"); waited += kTitleTapSeconds) {
        if (waited > kTitleLimitSeconds)
            throw Stuck("the title does not hand over to the game");
        tap("Button_Start");
        pass(kTitleTapSeconds);
    }
}

void Player::passIntro() {
    const Screen screen = look();
    noteTutorial(screen);
    if (!tap("Panel_BG_Down/Button_Skip"))
        throw Stuck("the intro cannot be skipped");
    pass(1.0);
}

int Player::followTalk() {
    // The first Next completes the line being typed. A talk that something else covers or closes (a level-up
    // popup) is left; it opens again from its first line once the way is clear.
    if (!tap("TalkLayer/Button_Next"))
        return 0;
    const std::string firstLine = quoted(ask("text TalkLayer/Text_1"));
    const int talk = talks.which(firstLine);
    if (talk == 0)
        throw Stuck("a talk that is not in the text table: " + firstLine);
    noteStep(kTalkSteps[talk - 1]);
    const std::vector<std::string>& expected = talks.lines[talk - 1];
    for (std::size_t line = 1; line < expected.size(); ++line) {
        if (!tap("TalkLayer/Button_Next") || !tap("TalkLayer/Button_Next"))
            return 0;
        const std::string shown = quoted(ask("text TalkLayer/Text_1"));
        if (shown != expected[line])
            throw Stuck("talk " + std::to_string(talk) + " line " + std::to_string(line) + " reads: " + shown);
    }
    if (!tap("TalkLayer/Button_Next"))
        return 0;
    pass(0.5);
    if (look().shown("Button_Next"))
        throw Stuck("talk " + std::to_string(talk) + " stays open after its last line");
    return talk;
}

// --- the board

void Player::releaseFromBottles(const Screen& screen) {
    const std::vector<long long> board = numbersIn(screen.textIn("TopUILayer", "Text_1"));
    long long room = board.size() == 2 ? board[1] - board[0] : 0;
    for (int bottle = 0; bottle < 3 && room > 0; ++bottle) {
        const std::string count = "Button_Bottle_Levelup_" + std::to_string(bottle);
        const json98::Json* button = screen.find(count);
        if (button == nullptr)
            continue;
        const json98::Json* label = Screen::below(*button, "Text");
        const std::vector<long long> stored = numbersIn(label == nullptr ? "" : (*label)["text"].string_value());
        if (stored.size() != 2 || stored[0] == 0 || !screen.shown("Button_Bottle_" + std::to_string(bottle)))
            continue;
        for (long long i = 0; i < stored[0] && room > 0; ++i, --room)
            if (!tap("Button_Bottle_" + std::to_string(bottle)))
                break;
    }
}

void Player::mergeAny(const Screen& screen) {
    std::map<int, int> buttons;
    for (const json98::Json* node : screen.startingWith("Button_Object_Up_"))
        ++buttons[numberAfterPrefix(Screen::nameOf(*node), "Button_Object_Up_")];
    for (const auto& [grade, count] : buttons)
        for (int i = 0; i < count; ++i)
            if (!tapOnBoard("Button_Object_Up_" + std::to_string(grade)))
                break;
}

void Player::tendRows(const Screen& screen) {
    bool saving = false;
    for (const json98::Json* node : screen.startingWith("Button_Enter_"))
        tapOnBoard(Screen::nameOf(*node));
    for (const json98::Json* node : screen.startingWith("Button_Open_")) {
        if (numberAfterPrefix(Screen::nameOf(*node), "Button_Open_") < 0)
            continue;
        if (Screen::isEnabled(*node))
            tapOnBoard(Screen::nameOf(*node));
        else
            saving = true;
    }
    for (const json98::Json* node : screen.startingWith("Button_AD_"))
        if (numberAfterPrefix(Screen::nameOf(*node), "Button_AD_") >= 0 && tapOnBoard(Screen::nameOf(*node))) {
            watchRewardCard();
            saving = false;
        }
    if (saving)
        return;
    const double wealth = gold(screen);
    for (const json98::Json* node : screen.startingWith("Button_Levelup_")) {
        if (numberAfterPrefix(Screen::nameOf(*node), "Button_Levelup_") < 0 || !Screen::isEnabled(*node))
            continue;
        const json98::Json* price = Screen::below(*node, "Text_Price");
        if (price != nullptr && goldValue((*price)["text"].string_value()) <= wealth * kSpareShare)
            tapOnBoard(Screen::nameOf(*node));
    }
}

void Player::ringBell(int times) {
    for (int i = 0; i < times && bellRings < kBellQuestRings; ++i, ++bellRings)
        if (!tap("Button_Goldbell"))
            return;
}

bool Player::watchAutoMergeVideo(const Screen& screen) {
    if (!screen.enabled("Button_Auto_Merge") || !tap("Button_Auto_Merge"))
        return false;
    pass(0.5);
    if (ask("popup") != "ok \"POPUP_YES_AUTO_MERGE_AD\"" || !tap("Button_Yes"))
        return false;
    watchRewardCard();
    return true;
}

void Player::watchRewardCard() {
    pass(kRewardCardSeconds);
    if (!tap("Ad_Close"))
        throw Stuck("the reward card cannot be closed");
    pass(1.0);
}

// --- the bottom tabs

bool Player::openTab(int tab, const std::string& layer) {
    if (!tap(tabButton(tab)))
        return false;
    pass(kSlideSeconds);
    const Screen screen = look();
    noteTutorial(screen);
    const json98::Json* opened = screen.find(layer);
    return opened != nullptr && Screen::below(*opened, "Button_Close") != nullptr;
}

void Player::closeTab(const std::string& layer) {
    while (clearTheWay(look())) {
    }
    const std::string answer = ask("tap " + layer + "/Button_Close");
    if (answer != "ok")
        throw Stuck("the " + layer + " cannot be closed: " + answer);
    pass(kSlideSeconds);
}

void Player::visitCollection() {
    if (!openTab(kTabCollection, "CollectionLayer"))
        return;
    const Screen album = look();
    for (const json98::Json* node : album.startingWith("Button_Open_")) {
        const std::string name = Screen::nameOf(*node);
        if (numberAfterPrefix(name, "Button_Open_") >= 0 && tap("CollectionLayer/" + name)) {
            // The entry's experience is counted once its label has floated away.
            pass(3.0);
            noteTutorial(look());
        }
    }
    clearTheWay(look());
    closeTab("CollectionLayer");
}

Player::Artifacts Player::readArtifacts() {
    Artifacts shown;
    if (!openTab(kTabArtifacts, "ArtifactLayer"))
        return shown;
    const Screen screen = look();
    const std::vector<long long> force = numbersIn(screen.textIn("ArtifactLayer", "Text_Force"));
    const std::vector<long long> rebirths = numbersIn(screen.textIn("ArtifactLayer", "Text_Num_Rebirth"));
    shown.force = force.empty() ? -1 : force[0];
    shown.rebirths = rebirths.empty() ? -1 : rebirths[0];
    closeTab("ArtifactLayer");
    return shown;
}

Player::Rebirth Player::rebirth() {
    Rebirth rebirth;
    if (!openTab(kTabArtifacts, "ArtifactLayer"))
        throw Stuck("the artifact screen does not open");
    Screen screen = look();
    const std::vector<long long> force = numbersIn(screen.textIn("ArtifactLayer", "Text_Force"));
    const std::vector<long long> payout = numbersIn(screen.textIn("Button_Rebirth", "Text_2"));
    rebirth.forceBefore = force.empty() ? -1 : force[0];
    rebirth.announced = payout.empty() ? -1 : payout[0];
    if (!tap("ArtifactLayer/Button_Rebirth"))
        throw Stuck("the rebirth button takes no tap");
    pass(kSlideSeconds);
    screen = look();
    const std::vector<long long> confirmed = numbersIn(screen.textIn("Node_RebirthPopup", "Text_Get_1"));
    rebirth.confirmed = confirmed.empty() ? -1 : confirmed[0];
    if (!tap("Node_RebirthPopup/Button_Rebirth_Yes"))
        throw Stuck("the rebirth cannot be confirmed");
    pass(kRebirthSeconds);
    rebirth.forceAfter = readArtifacts().force;
    return rebirth;
}

void Player::claimRewards(const std::string& mainTab) {
    // The tab on show takes no tap; another one is brought forward by it.
    tap("QuestLayer/" + mainTab);
    pass(0.2);
    std::set<std::string> claimed;
    for (;;) {
        const Screen screen = look();
        std::string target;
        // A quest whose target is reached shows its claim button, named after its row.
        const json98::Json* quests = screen.find("QuestLayer");
        if (quests == nullptr)
            return;
        for (int row = 0; row < kQuestRows && target.empty(); ++row) {
            const std::string name = "Button_List_" + std::to_string(row);
            const json98::Json* button = Screen::below(*quests, name);
            if (button != nullptr && Screen::isEnabled(*button) && !claimed.contains(name))
                target = name;
        }
        if (target.empty() || !tap("QuestLayer/" + target))
            return;
        claimed.insert(target);
        pass(1.5);
        clearTheWay(look());
    }
}

void Player::visitQuests() {
    if (!openTab(kTabQuests, "QuestLayer"))
        return;
    claimRewards("Button_Main_0");
    claimRewards("Button_Main_1");
    closeTab("QuestLayer");
}

void Player::buyResearch(const std::string& mainTab, const std::string& subTab, const std::vector<int>& rows,
                         bool goldRows) {
    // The tabs on show take no tap; others are brought forward by it.
    tap("DevelopLayer/" + mainTab);
    tap("DevelopLayer/" + subTab);
    pass(0.2);
    for (const int row : rows) {
        const Screen screen = look();
        const std::string button = "Button_List_" + std::to_string(row);
        const json98::Json* node = screen.find(button);
        if (node == nullptr || !Screen::isEnabled(*node))
            continue;
        if (goldRows) {
            const json98::Json* price = Screen::below(*node, "Text");
            if (price == nullptr || goldValue((*price)["text"].string_value()) > gold(screen) * kSpareShare)
                continue;
        }
        tap("DevelopLayer/" + button);
        pass(0.2);
    }
}

void Player::visitResearch() {
    if (!openTab(kTabResearch, "DevelopLayer"))
        return;
    // Jewels: the second bottle, then automatic release of the first, the first opening speed-up and automatic
    // merging of the lowest grades; gold: brewing time, board room and bottle room.
    buyResearch("Button_Main_0", "Button_Sub_0", {13, 7}, false);
    buyResearch("Button_Main_0", "Button_Sub_1", {0}, false);
    buyResearch("Button_Main_1", "Button_Sub_1", {0, 1, 2, 3}, false);
    buyResearch("Button_Main_0", "Button_Sub_0", {4, 0, 1, 5, 2}, true);
    clearTheWay(look());
    closeTab("DevelopLayer");
}

// --- keeping the way clear

bool Player::clearTheWay(const Screen& screen) {
    // Taps the first closer the game takes, then lets the panel go; stuck when it takes none.
    const auto close = [this](std::initializer_list<const char*> closers, const std::string& what) {
        if (std::none_of(closers.begin(), closers.end(), [this](const char* node) { return tap(node); }))
            throw Stuck(what + " cannot be closed");
        pass(0.5);
        return true;
    };
    const std::string key = ask("popup");
    // Yes/no questions the player did not ask for are declined.
    if (key != "ok null")
        return close({"Button_OK", "Button_No"}, "the popup " + key);
    if (screen.shown("Button_Gold_Collection"))
        return close({"LevelupLayer/Button_Close"}, "the level-up popup");
    if (screen.shown("Ad_Close")) {
        watchRewardCard();
        return true;
    }
    // The time away pays three times over for a reward card.
    if (screen.shown("ComeBackLayer") && screen.find("Panel_Comeback") != nullptr)
        return close({"ComeBackLayer/Button_AD", "ComeBackLayer/Button_Close"}, "the welcome back");
    if (screen.shown("Button_Top_Info_Close"))
        return close({"Button_Top_Info_Close"}, "the help pages");
    return false;
}

// --- playing

void Player::playRound(Screen screen, double seconds) {
    while (clearTheWay(screen))
        screen = look();
    if (screen.shown("Button_Next")) {
        followTalk();
        screen = look();
        noteTutorial(screen);
    }
    releaseFromBottles(screen);
    mergeAny(screen);
    tendRows(screen);
    ringBell(kBellRingsPerRound);
    // The taps may have brought a level or a talk: the screen is read again.
    screen = look();
    if (screen.shown("Button_Next") || clearTheWay(screen))
        return;
    if (watchAutoMergeVideo(screen))
        screen = look();
    // A tab calls with its alarm, or with its "new" badge until it has been opened once.
    const auto calls = [&](int tab) { return tabBadge(screen, tab, "alram") || tabBadge(screen, tab, "new"); };
    if (calls(kTabCollection) || bottomBarHint(screen))
        visitCollection();
    if (calls(kTabQuests))
        visitQuests();
    if (calls(kTabResearch))
        visitResearch();
    pass(seconds);
    if (played >= nextReport) {
        nextReport += kReportSeconds;
        const Screen now = look();
        std::cerr << "after " << played << " s: level " << level(now) << ", gold " << gold(now) << ", jewels "
                  << jewels(now) << ", rows " << rows(now) << "\n";
    }
}

void Player::playUntil(const std::string& goal, const std::function<bool(const Screen&)>& reached,
                       double limitSeconds) {
    const double start = played;
    for (;;) {
        const Screen screen = look();
        noteTutorial(screen);
        if (reached(screen))
            return;
        if (played - start > limitSeconds)
            throw Stuck(goal + ": not reached after " + std::to_string(played - start) + " s of play");
        playRound(screen, kRoundSeconds);
    }
}

// --- reading the screen

int Player::level(const Screen& screen) const {
    const json98::Json* button = screen.find("Button_Top_Level");
    const json98::Json* label = button == nullptr ? nullptr : Screen::below(*button, "Text");
    const std::vector<long long> numbers = numbersIn(label == nullptr ? "" : (*label)["text"].string_value());
    return numbers.empty() ? 0 : static_cast<int>(numbers[0]);
}

double Player::gold(const Screen& screen) const {
    const json98::Json* button = screen.find("Button_Top_Gold");
    const json98::Json* label = button == nullptr ? nullptr : Screen::below(*button, "Text");
    return label == nullptr ? 0.0 : goldValue((*label)["text"].string_value());
}

long long Player::jewels(const Screen& screen) const {
    const json98::Json* button = screen.find("Button_Top_Gem");
    const json98::Json* label = button == nullptr ? nullptr : Screen::below(*button, "Text");
    const std::vector<long long> numbers = numbersIn(label == nullptr ? "" : (*label)["text"].string_value());
    return numbers.empty() ? 0 : numbers[0];
}

int Player::rows(const Screen& screen) const {
    int count = 0;
    while (screen.shown("List_" + std::to_string(count)) &&
           screen.find("Button_Levelup_" + std::to_string(count)) != nullptr)
        ++count;
    return count;
}

bool Player::rowEntered(const Screen& screen, int row) const {
    return screen.shown("Button_Levelup_" + std::to_string(row));
}

bool Player::bottomBarHint(const Screen& screen) const {
    const json98::Json* bar = screen.find("BottomUILayer");
    return bar != nullptr && Screen::below(*bar, "hand") != nullptr;
}

bool Player::tabBadge(const Screen& screen, int tab, const std::string& badge) const {
    const json98::Json* button = screen.find(tabButton(tab));
    return button != nullptr && Screen::below(*button, badge) != nullptr;
}

// --- the tutorial's journal

void Player::noteStep(int step) {
    if (std::find(steps.begin(), steps.end(), step) == steps.end()) {
        steps.push_back(step);
        std::cerr << "tutorial step " << step << " after " << played << " s\n";
    }
}

bool Player::signOf(int step, const Screen& screen) const {
    switch (step) {
    case 0: // the intro tells its story
        return screen.shown("Panel_BG_Down") && screen.shown("Button_Skip");
    case 2: // the other bottles and the gold bell fade in, the bars still away
        return screen.shown("FileNode_Bottle_1") && screen.shown("Panel_Goldbell") &&
               screen.find("TopUILayer") != nullptr &&
               (*screen.find("TopUILayer"))["y"].double_value() >= kScreenHeight;
    case 3: // the bars slide in
        return screen.find("TopUILayer") != nullptr && (*screen.find("TopUILayer"))["y"].double_value() < kScreenHeight;
    case 5: // the album tab opens, with its new badge
        return tabBadge(screen, kTabCollection, "new") && !tabBadge(screen, kTabCollection, "lock");
    case 6: // the album's second entry is open
        return screen.textIn("CollectionLayer", "Text_2") == "2/28";
    case 8: // the research tab is new and the buttons beside the board come
        return tabBadge(screen, kTabResearch, "new") && screen.shown("Node_MainButton");
    case 10:
        return tabBadge(screen, kTabQuests, "new");
    case 12: // the skills tab is new and the skill buttons come
        return tabBadge(screen, kTabSkills, "new") && screen.shown("Node_ButtonSkill");
    case 14: // the help button, the ticker and the chat bar come
        return screen.shown("Button_Top_Info") && screen.shown("Node_Comment");
    case kQuietStep: // the seventh talk has closed by itself: nothing covers it, and it has not come back
        return !steps.empty() && steps.back() == kQuietStep - 1 && !screen.shown("Button_Next") &&
               !screen.shown("Button_Close") && !screen.shown("Button_OK") && !screen.shown("Button_Yes");
    case 18: // the artifact tab is new
        return tabBadge(screen, kTabArtifacts, "new");
    default:
        return false; // a talk, or the end of a talk: seen by followTalk
    }
}

void Player::noteTutorial(const Screen& screen) {
    for (int step = steps.empty() ? 0 : steps.back() + 1; step <= kLastStep; ++step)
        if (signOf(step, screen))
            noteStep(step);
}
