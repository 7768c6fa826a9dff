#include "Shaker.h"

#include "host/GameLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

namespace {

constexpr float kDesignWidth = 1080.f;
// The commands kept for a fault's log: enough to see how the player got there.
constexpr std::size_t kLogKept = 600;
constexpr int kWayBackSteps = 24;
// Points tried for a tap on a close that something else covers in part.
constexpr int kUncoveredTries = 20;
constexpr int kCheckTries = 4;
// A merge lets the partner go from the row counts at once, while the partner still fades out towards the merged
// object for 0.4 s; under automatic merging a read often falls in that moment. The board is read again, each time a
// random while of at least that long later, before a difference counts.
constexpr int kBoardReads = 8;
constexpr double kBoardReadGap = 0.45;
constexpr int kFaultsKept = 40;
constexpr std::string_view kDoubleTapClose = "Button_Close_Screen";
constexpr std::array kOverlayModals = {"Ad_Reward", "ShareSheet"};

// The screens that cover the board; the board is back when none of them shows. The help pages pause the game
// while they show, so a board read under them stands still in the middle of its merges.
constexpr std::array kScreens = {"DevelopLayer", "SkillLayer",  "ArtifactLayer", "CollectionLayer", "QuestLayer",
                                 "ShopLayer",    "OptionLayer", "GiftLayer",     "ComeBackLayer",   "LevelupLayer",
                                 "GoldLayer",    "TalkLayer",   "HelpLayer"};

// What players type: every script the game shows, the path and format characters the database and the formats
// must not take as their own, and more than any field holds.
const std::array<std::string, 10> kTyped = {
    "hello",    "안녕하세요 반가워요", "こんにちは世界",      "🙂🙂🙂", "a/b.c#d$e[f]", "' OR 1=1 --",
    "%s%d%n%%", "Ünïcødé ça va",       std::string(300, 'x'), "   "};

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

bool isShown(const rapidjson::Value& node) {
    const auto* shown = member(node, "shown");
    return shown && shown->IsBool() && shown->GetBool();
}

std::string nameOf(const rapidjson::Value& node) {
    const auto* name = member(node, "name");
    return name && name->IsString() ? name->GetString() : std::string();
}

const rapidjson::Value* findShown(const rapidjson::Value& node, const std::string& name) {
    if (!isShown(node))
        return nullptr;
    if (nameOf(node) == name)
        return &node;
    if (const auto* children = member(node, "children"); children && children->IsArray())
        for (const auto& child : children->GetArray())
            if (const auto* found = findShown(child, name))
                return found;
    return nullptr;
}

// A screen's layer is always there; it is open while something inside it shows.
bool isOpen(const rapidjson::Value& scene, const std::string& name) {
    const auto* layer = findShown(scene, name);
    const auto* children = layer ? member(*layer, "children") : nullptr;
    if (!children || !children->IsArray())
        return false;
    for (const auto& child : children->GetArray())
        if (isShown(child))
            return true;
    return false;
}

bool isCloser(const std::string& name) {
    const auto endsWith = [&](std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return name.find("Close") != std::string::npos || name == "Button_Cancel" || endsWith("_No") ||
           name == "Button_Skip";
}

} // namespace

Shaker::Shaker(std::filesystem::path playerHome, unsigned playerSeed, std::filesystem::path faults)
    : home(std::move(playerHome)), faultFolder(std::move(faults)), seed(playerSeed), dice(playerSeed) {
    launch();
}

std::filesystem::path Shaker::errorsFile() const {
    return home.parent_path() / "errors.txt";
}

void Shaker::launch() {
    driven = std::make_unique<DrivenGame>(home, seed, errorsFile());
    offline = false;
    log.push_back("# launch");
    readScreen();
}

std::optional<std::string> Shaker::ask(const std::string& command) {
    auto answer = driven->ask(command);
    log.push_back(command + "  ->  " + (answer ? answer->substr(0, 160) : std::string("(no answer)")));
    if (log.size() > kLogKept)
        log.erase(log.begin(), log.begin() + static_cast<long>(log.size() - kLogKept));
    if (!answer) {
        fault(fmt::format("the program went away at `{}` (exit status {})", command, driven->close()));
        launch();
        return std::nullopt;
    }
    // The link is as the game was last told, by a command it took.
    if (*answer == "ok" && (command == "offline" || command == "online"))
        offline = command == "offline";
    if (*answer == "error ended") {
        // The game ended itself, as its quit popup does: the player launches it again.
        closeGame();
        ++counted.restarts;
        launch();
    }
    return answer;
}

std::string Shaker::value(const std::string& command) {
    return valueOf(ask(command)).value_or("");
}

void Shaker::fault(const std::string& what, const std::string& tree) {
    // The same fault seen again, whatever its numbers, is counted but not kept twice.
    std::string kind;
    std::copy_if(what.begin(), what.end(), std::back_inserter(kind), [](char c) { return !std::isdigit(c); });
    if (++seen[kind] > 1 || static_cast<int>(found.size()) >= kFaultsKept)
        return;
    const auto folder = faultFolder / fmt::format("seed{}-fault{}", seed, found.size());
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "log.txt");
    out << "# " << what << "\n";
    for (const std::string& line : log)
        out << line << '\n';
    if (!tree.empty())
        std::ofstream(folder / "tree.json") << tree;
    if (!lastRecord.empty())
        std::ofstream(folder / "record.json") << lastRecord;
    std::error_code ignored;
    std::filesystem::copy(home, folder / "home", std::filesystem::copy_options::recursive, ignored);
    std::filesystem::copy(errorsFile(), folder / "errors.txt", ignored);
    found.push_back(fmt::format("seed {} after {} inputs: {} (see {})", seed, counted.inputs, what, folder.string()));
}

// --- the player's hands

void Shaker::readScreen() {
    const std::string tree = value("tree");
    // Parsed into a document of its own: a document's pool keeps what every earlier parse took, which over a long
    // shake runs to gigabytes.
    rapidjson::Document read;
    read.Parse(tree.c_str());
    if (read.HasParseError())
        read.SetNull();
    screen.Swap(read);
    if (const auto* scene = member(screen, "scene"))
        if (const auto* height = member(*scene, "height"); height && height->IsNumber())
            screenHeight = height->GetFloat();
}

std::vector<TapTarget> Shaker::tappable(const std::string& within) const {
    std::vector<TapTarget> targets;
    const auto visit = [&](const auto& self, const rapidjson::Value& node) -> void {
        if (!isShown(node))
            return;
        const auto* enabled = member(node, "enabled");
        if (enabled && enabled->IsBool() && enabled->GetBool()) {
            const auto* x = member(node, "x");
            const auto* y = member(node, "y");
            const auto* width = member(node, "width");
            const auto* height = member(node, "height");
            if (x && y && width && height) {
                const float cx = x->GetFloat() + width->GetFloat() / 2;
                const float cy = y->GetFloat() + height->GetFloat() / 2;
                if (cx > 0 && cx < kDesignWidth && cy > 0 && cy < screenHeight)
                    targets.push_back({nameOf(node), cx, cy, width->GetFloat(), height->GetFloat()});
            }
        }
        if (const auto* children = member(node, "children"); children && children->IsArray())
            for (const auto& child : children->GetArray())
                self(self, child);
    };
    for (const char* root : {"scene", "overlay"}) {
        const auto* top = member(screen, root);
        if (!top)
            continue;
        if (within.empty()) {
            visit(visit, *top);
        } else if (const auto* part = findShown(*top, within)) {
            visit(visit, *part);
        }
    }
    return targets;
}

std::optional<TapPoint> uncoveredPoint(const std::vector<TapTarget>& targets, std::size_t index, float screenHeight,
                                       std::mt19937_64& dice) {
    const TapTarget& target = targets[index];
    const auto uncovered = [&](TapPoint point) {
        return std::none_of(targets.begin() + static_cast<long>(index) + 1, targets.end(), [&](const TapTarget& above) {
            return std::abs(point.x - above.x) < above.width / 2 && std::abs(point.y - above.y) < above.height / 2;
        });
    };
    if (const TapPoint centre{target.x, target.y}; uncovered(centre))
        return centre;
    std::uniform_real_distribution<float> dx(-0.45f, 0.45f);
    for (int attempt = 0; attempt < kUncoveredTries; ++attempt) {
        const TapPoint point{std::clamp(target.x + dx(dice) * target.width, 1.f, kDesignWidth - 1.f),
                             std::clamp(target.y + dx(dice) * target.height, 1.f, screenHeight - 1.f)};
        if (uncovered(point))
            return point;
    }
    return std::nullopt;
}

std::string Shaker::randomInput() {
    std::uniform_real_distribution<float> across(0.f, kDesignWidth);
    std::uniform_real_distribution<float> down(0.f, screenHeight);
    std::uniform_int_distribution<int> percent(0, 99);
    const int roll = percent(dice);
    if (roll < 48) {
        const auto targets = tappable();
        if (!targets.empty()) {
            const auto& target = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(dice)];
            return fmt::format("tapat {:.0f} {:.0f}", target.x, target.y);
        }
    }
    if (roll < 56)
        return fmt::format("tapat {:.0f} {:.0f}", across(dice), down(dice));
    if (roll < 63)
        return fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", across(dice), down(dice), across(dice), down(dice));
    if (roll < 67)
        return "type " + kTyped[std::uniform_int_distribution<std::size_t>(0, kTyped.size() - 1)(dice)];
    if (roll < 75)
        return "key back";
    if (roll < 77)
        return "key enter";
    if (roll < 78)
        return "key backspace";
    if (roll < 91) {
        // Mostly short waits, now and then long enough for the timers of the board.
        std::exponential_distribution<double> seconds(0.8);
        return fmt::format("wait {:.2f}", std::min(seconds(dice), 30.0));
    }
    if (roll < 92)
        return fmt::format("skip {}", std::uniform_int_distribution<int>(60, 20000)(dice));
    if (roll < 95)
        return percent(dice) < 50 ? "background" : "foreground";
    if (roll < 97)
        return offline ? "online" : "offline";
    return fmt::format("wait {:.2f}", std::uniform_real_distribution<double>(0.0, 0.5)(dice));
}

void Shaker::step() {
    ask(randomInput());
    ++counted.inputs;
    readScreen();
}

void Shaker::play(long inputs, int burst) {
    long played = 0;
    while (played < inputs) {
        for (int i = 0; i < burst && played < inputs; ++i, ++played)
            step();
        checkRecord();
    }
    closeGame();
}

// A game closed as its window is must end cleanly: a sanitizer's report at the exit changes its status. One whose
// link the player had cut says that it could not save what waited, and that is as it should be.
void Shaker::closeGame() {
    const int status = driven->close();
    if (status != 0 && !(offline && status == host::GameLoop::kUnsavedChangesStatus))
        fault(fmt::format("the program ended with status {} when it was closed", status));
}

// --- the way back and the checks

bool Shaker::atBoard() const {
    const auto* scene = member(screen, "scene");
    if (!scene || !findShown(*scene, "GameScene") || findShown(*scene, "Panel_Dark") ||
        findShown(*scene, "Button_Start"))
        return false;
    for (const char* name : kScreens)
        if (isOpen(*scene, name))
            return false;
    // The overlay holds what the plug-ins show over the game; a reward video and the share sheet wait for the
    // player, while a banner or a centre card only shows.
    const auto* overlay = member(screen, "overlay");
    for (const char* modal : kOverlayModals)
        if (overlay && findShown(*overlay, modal))
            return false;
    return true;
}

bool Shaker::wayBack() {
    if (offline)
        ask("online");
    ask("foreground");
    for (int i = 0; i < kWayBackSteps; ++i) {
        ask("wait 0.5");
        readScreen();
        if (value("popup") != "null") {
            ask("key back");
            continue;
        }
        if (atBoard())
            return true;
        // The help pages cover the other screens and close by their own button only, unless the screen saver's
        // cover lies over them too: then the tap is refused and the cover goes first, as any closer does.
        if (const auto* scene = member(screen, "scene"); scene && isOpen(*scene, "HelpLayer")) {
            const auto answer = ask("tap HelpLayer/Button_Top_Info_Close");
            if (answer && answer->rfind("ok", 0) == 0)
                continue;
        }
        const std::vector<TapTarget> targets = tappable();
        std::vector<std::size_t> closers;
        for (std::size_t t = 0; t < targets.size(); ++t)
            if (isCloser(targets[t].name))
                closers.push_back(t);
        if (!closers.empty()) {
            const TapTarget& top = targets[closers.back()];
            // The screen saver's cover answers a double tap only.
            if (top.name == kDoubleTapClose) {
                const std::string tap = fmt::format("tapat {:.0f} {:.0f}", top.x, top.y);
                ask(tap);
                ask(tap);
                continue;
            }
            // Of several, the last drawn is on top; now and then another is tried. Each is tapped where nothing
            // drawn above takes the tap, as beside the popup that a close behind it backs; one that lies wholly
            // under something else is left for the one on top.
            std::optional<TapPoint> point;
            if (i % 2 == 1)
                point = uncoveredPoint(targets,
                                       closers[std::uniform_int_distribution<std::size_t>(0, closers.size() - 1)(dice)],
                                       screenHeight, dice);
            if (!point)
                point = uncoveredPoint(targets, closers.back(), screenHeight, dice);
            const TapPoint tap = point.value_or(TapPoint{top.x, top.y});
            ask(fmt::format("tapat {:.0f} {:.0f}", tap.x, tap.y));
            continue;
        }
        if (value("shown Button_Start") == "true") {
            ask("tap Button_Start");
            continue;
        }
        // A screen without a close of its own, or the tutorial's talk: what it offers is the way on.
        std::vector<TapTarget> inside;
        if (const auto* scene = member(screen, "scene"))
            for (const char* name : kScreens)
                if (inside.empty() && isOpen(*scene, name))
                    inside = tappable(name);
        if (inside.empty())
            inside = tappable();
        if (inside.empty()) {
            ask("wait 2");
            continue;
        }
        const auto& target = inside[std::uniform_int_distribution<std::size_t>(0, inside.size() - 1)(dice)];
        ask(fmt::format("tapat {:.0f} {:.0f}", target.x, target.y));
    }
    return false;
}

std::string Shaker::checkRecord() {
    ++counted.checks;
    if (!wayBack()) {
        std::string shown;
        for (const char* name : kScreens)
            if (const auto* scene = member(screen, "scene"); scene && isOpen(*scene, name))
                shown += std::string(" ") + name;
        fault(fmt::format("no way back to the board: popup {}, screens shown:{}, {} tappable", value("popup"), shown,
                          tappable().size()),
              value("tree"));
        return {};
    }
    if (tappable().empty())
        fault("the board shows nothing to tap");
    std::vector<std::string> faults;
    std::string record;
    std::string board;
    // Objects in flight and a screen sliding away settle within a few seconds; what is still wrong then is a fault.
    for (int attempt = 0; attempt < kCheckTries; ++attempt) {
        ask("wait 3");
        record = readRecordAway();
        const SavedRecord saved(record);
        faults = checkBalances(saved, value("text Button_Top_Gold/Text"), value("text Button_Top_Gem/Text"));
        const auto objects = checkBoard(saved, record, board);
        faults.insert(faults.end(), objects.begin(), objects.end());
        if (const std::string errors = value("get Error"); errors != "null")
            faults.push_back("a balance went below zero: Error holds " + errors.substr(0, 300));
        if (!saved.loaded())
            faults.push_back("the record does not read back: " + record.substr(0, 200));
        ask("foreground");
        if (faults.empty())
            break;
        wayBack();
    }
    for (const std::string& each : faults)
        fault(each, board);
    readScreen();
    return record;
}

std::string Shaker::readRecordAway() {
    // Leaving saves the held-back gold and row counts, so the record then holds all there is.
    ask("background");
    lastRecord = value("get Data/$uid/B");
    return lastRecord;
}

std::vector<std::string> Shaker::checkBoard(const SavedRecord& saved, std::string& record, std::string& board) {
    std::uniform_real_distribution<double> later(kBoardReadGap, 2 * kBoardReadGap);
    board = value("tree GameScene/ScrollView");
    std::vector<std::string> faults = checkObjects(saved, board);
    for (int read = 1; read < kBoardReads && !faults.empty(); ++read) {
        ask("foreground");
        ask(fmt::format("wait {:.2f}", later(dice)));
        record = readRecordAway();
        board = value("tree GameScene/ScrollView");
        faults = checkObjects(SavedRecord(record), board);
    }
    return faults;
}

void Shaker::killCycles(int kills) {
    for (int k = 0; k < kills; ++k) {
        const SavedRecord before(checkRecord());
        // A burst sent without waiting for its answers, killed somewhere inside it: amid taps, purchases, waits
        // and the store's own writing.
        std::vector<std::string> burst;
        const int length = std::uniform_int_distribution<int>(4, 40)(dice);
        for (int i = 0; i < length; ++i) {
            std::string input = randomInput();
            if (input == "offline" || input == "online")
                input = "wait 0.2";
            burst.push_back(input);
        }
        log.push_back("# sent without answers:");
        log.insert(log.end(), burst.begin(), burst.end());
        driven->send(burst);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400000)(dice)));
        driven->killHard();
        log.push_back("# SIGKILL");
        ++counted.kills;
        counted.inputs += length;

        // The restart reads the record as the kill left it, before the game may write to it again.
        launch();
        ask("offline");
        const SavedRecord after(value("get Data/$uid/B"));
        if (before.loaded() && !after.loaded())
            fault("after a kill the record does not read back");
        else if (before.loaded())
            for (const std::string& each : checkPurchases(before, after))
                fault("after a kill, " + each);
        ask("online");
        // Now and then the next kill falls in the middle of the login and the record's loading.
        if (std::uniform_int_distribution<int>(0, 5)(dice) == 0) {
            ask(fmt::format("wait {:.2f}", std::uniform_real_distribution<double>(0.0, 3.0)(dice)));
            driven->send({"wait 1", "wait 1", "wait 1"});
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 50000)(dice)));
            driven->killHard();
            ++counted.kills;
            ++k;
            launch();
        }
        ask("wait 4");
        readScreen();
    }
    checkRecord();
    closeGame();
}
