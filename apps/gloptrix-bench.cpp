// Two measurements, each printing one "name value" line per figure. The database's load run: many players on one
// database (a throwaway one unless --db or --home names another) for a bounded time, each signed in as the game signs
// in, saving values into its record at a steady rate and now and then saying a line in the chat room that all of them
// watch; its figures are the writes made, those lost or refused, and the percentiles of the time a write takes to
// commit and a chat line takes to reach the others. With --frames, the game itself on a late board against a bare SDL
// loop, in a real window (see docs/performance.md).

#include "bench/Children.h"
#include "bench/Frames.h"
#include "bench/Measure.h"

#include "State/Version.h"
#include "backend/App.h"
#include "backend/Identity.h"
#include "host/Home.h"
#include "host/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kValuesPerSecond = 5;
// In the clock's own units, so that spreading the players over an interval does not round them into bursts.
constexpr Clock::duration kWriteInterval = std::chrono::milliseconds(1000 / kValuesPerSecond);
// Each player says a line this often, so that the room holds one line at a time rather than a flood of them.
constexpr Clock::duration kChatInterval = 20s;
// The keys of the record that each player cycles through.
constexpr int kRecordKeys = 20;
constexpr auto kFrame = 2ms;
constexpr auto kSettleWait = 30s;
constexpr const char* kRoom = "J_1";

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The game id of a simulated player: six characters of 1-9 and A-Z, from a fresh random secret.
std::string gameIdFrom(const std::string& secret) {
    static constexpr std::string_view kDigits = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
    std::string id;
    for (std::size_t index = 0; index < 6; ++index)
        id += kDigits[std::stoul(secret.substr(index * 2, 2), nullptr, 16) % kDigits.size()];
    return id;
}

// What all the players heard and measured, on the main thread.
struct Tally {
    std::vector<double> commits;
    std::vector<double> deliveries;
    std::map<std::string, Clock::time_point> chatSent; // by line
    int writes = 0;
    int refused = 0;
    int failed = 0;
};

class Player : public backend::ValueListener {
public:
    Player(const std::string& location, Tally& everyone) : tally(everyone) {
        backend::Options options;
        options.location = location;
        options.deviceSecret = backend::newSecret();
        options.accountSecret = backend::newSecret();
        uid = gameIdFrom(options.deviceSecret);
        app = std::make_unique<backend::App>(options);
        device = backend::idOfSecret(options.deviceSecret);
        account = app->accountId();
    }

    ~Player() override { app->database().removeValueListener({"Chat", kRoom}, this); }

    // The login chain's writes: the id pointed at by the device and the account, the record marked as this
    // device's, and the chat room watched.
    void signIn() {
        write({"Token", device}, uid);
        write({"GID", account}, uid);
        write({"Data", uid, "ID", "t"}, device);
        app->database().addValueListener({"Chat", kRoom}, this);
    }

    void save(int round) {
        const int key = round % kRecordKeys;
        saved[key] = round;
        write({"Data", uid, "B", "L", "l" + std::to_string(key)}, round);
    }

    void chat(int round) {
        const std::string line = fmt::format("{}1[bench] line {}", uid, round);
        tally.chatSent[line] = Clock::now();
        write({"Chat", kRoom}, line);
    }

    void turn() {
        app->pump();
        app->endTurn();
    }

    void settle() { app->settle(); }

    // The saved keys whose value is not the last one written.
    int lostWrites() {
        int lost = 0;
        app->database().read({"Data", uid, "B", "L"}, [&](backend::Error error, const backend::Snapshot& record) {
            for (const auto& [key, round] : saved)
                lost += error != backend::Error::None ||
                        record.child("l" + std::to_string(key)).value() != backend::Value(round);
        });
        app->settle();
        return lost;
    }

    void OnValueChanged(const backend::Snapshot& snapshot) override {
        const std::string line = snapshot.value().asText();
        const auto sent = tally.chatSent.find(line);
        if (sent == tally.chatSent.end() || line.starts_with(uid))
            return;
        tally.deliveries.push_back(milliseconds(Clock::now() - sent->second));
    }

    void OnCancelled(backend::Error) override { ++tally.failed; }

private:
    void write(const backend::Path& path, backend::Value value) {
        ++tally.writes;
        const auto start = Clock::now();
        app->database().write(path, std::move(value), [this, start](backend::Error error) {
            tally.commits.push_back(milliseconds(Clock::now() - start));
            tally.refused += error == backend::Error::Refused;
            tally.failed += error != backend::Error::None && error != backend::Error::Refused;
        });
    }

    Tally& tally;
    std::unique_ptr<backend::App> app;
    std::string uid;
    std::string device;
    std::string account;
    std::map<int, int> saved;
};

double percentile(std::vector<double> samples, double share) {
    if (samples.empty())
        return 0;
    std::ranges::sort(samples);
    const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void figure(const char* name, double value) {
    std::printf("%s %.1f\n", name, value);
}

void figure(const char* name, std::size_t value) {
    std::printf("%s %zu\n", name, value);
}

// How many frames each loop is timed over, how long a screen is watched after its first opening, and how it is
// then closed (a tab closes by its own button, anything else by the back key).
constexpr int kMeasuredFrames = 600;
constexpr double kWarmUpSeconds = 2;
constexpr double kScreenSeconds = 1.5;
constexpr double kAfterCloseSeconds = 1;
constexpr int kPopupsClosedBeforeAScreen = 3;
// Hours of play are stepped at ten frames a second and drawn every ten seconds of play, so that three of them take
// minutes rather than hours; what a frame allocates does not depend on its length.
constexpr double kSimulatedFrame = 0.1;
constexpr int kSimulatedDrawEvery = 100;
constexpr double kHour = 3600;
// Memory growth is taken from the end of the first simulated hour to the end of this one.
constexpr int kGrowthHours = 3;

// A screen, the button that opens it and the taps that close it again; kBackKey is the back key. The level's
// detail stays open for the gold collection that opens from it, and both close after it.
constexpr const char* kBackKey = "back";
struct Screen {
    const char* button;
    std::array<const char*, 2> closers;
};
constexpr Screen kScreens[] = {
    {"Button_Bottom_0", {"Button_Bottom_0"}},
    {"Button_Bottom_1", {"Button_Bottom_1"}},
    {"Button_Bottom_2", {"Button_Bottom_2"}},
    {"Button_Bottom_3", {"Button_Bottom_3"}},
    {"Button_Bottom_4", {"Button_Bottom_4"}},
    {"Button_Bottom_5", {"Button_Bottom_5"}},
    {"Button_Top_Option", {kBackKey}},
    {"Button_Top_Info", {"Button_Top_Info_Close"}},
    {"Button_Top_Level", {}},
    {"Button_Gold_Collection", {"Button_Close", "Button_Level_Close"}},
    {"Button_Top_Ranking", {"Button_Board_Close"}},
    {"Button_Top_Share", {"ShareSheet/Button_Cancel"}},
    {"Button_Gift", {}},
};

double loadAverage() {
    std::ifstream load("/proc/loadavg");
    double minute = 0;
    load >> minute;
    return minute;
}

struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloptrix-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::filesystem::path path;
};

// The slowest frame from the tap that first opens each screen until a moment after, in seconds.
double screenHitch(bench::GameRun& game) {
    double worst = 0;
    std::string worstScreen;
    for (const Screen& screen : kScreens) {
        // A level reached or a gift that arrived may have put its popup over the board meanwhile.
        for (int popup = 0; popup < kPopupsClosedBeforeAScreen && !game.tappable(screen.button); ++popup)
            game.run(kAfterCloseSeconds, [] { bench::GameRun::pressBack(); });
        bool tapped = false;
        const auto opening = game.run(kScreenSeconds, [&] { tapped = game.tap(screen.button); });
        if (!tapped)
            continue;
        const auto slowestFrame =
            static_cast<std::size_t>(std::ranges::max_element(opening.whole) - opening.whole.begin());
        bench::note(fmt::format("{} opened: slowest frame {:.1f} ms ({:.1f} ms of it without drawing, frame {} "
                                "after the tap), peak memory {:.0f} MB",
                                screen.button, bench::slowest(opening.whole) * 1000, opening.logic[slowestFrame] * 1000,
                                slowestFrame, bench::peakMegabytes()));
        if (bench::slowest(opening.whole) > worst) {
            worst = bench::slowest(opening.whole);
            worstScreen = screen.button;
        }
        for (const char* closer : screen.closers) {
            if (!closer)
                continue;
            game.run(kAfterCloseSeconds, [&] {
                if (std::string_view(closer) == kBackKey)
                    bench::GameRun::pressBack();
                else
                    game.tap(closer);
            });
        }
    }
    bench::note(fmt::format("the slowest first opening: {} ({:.1f} ms)", worstScreen, worst * 1000));
    return worst;
}

int measureFrames(int frames, int hours, double backgroundSeconds) {
    TemporaryFolder folder;
    const auto errors = folder.path / "errors.txt";
    const auto boardHome = folder.path / "late-board";
    bench::figure("load_average", loadAverage());
    bench::makeLateBoardHome(boardHome, errors);
    auto copyOfBoard = [&](const char* name) {
        const auto home = folder.path / name;
        std::filesystem::copy(boardHome, home, std::filesystem::copy_options::recursive);
        return home;
    };
    const auto framesHome = copyOfBoard("frames");

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        bench::failWithSdl("no display");
    const double bare = bench::median(bench::bareLoop(bench::programBeside("res"), frames));
    const double barePeak = bench::peakMegabytes();
    bench::figure("bare_frame_ms", bare * 1000);
    {
        const auto launch = bench::Clock::now();
        bench::GameRun game(framesHome);
        game.runToBoard(30);
        bench::note(
            fmt::format("the board runs {:.2f} s after the launch in the bench's window; peak memory {:.0f} MB, "
                        "{:.0f} MB after the bare loop",
                        bench::secondsSince(launch), bench::peakMegabytes(), barePeak));
        game.run(kWarmUpSeconds);
        bench::FrameTimes times;
        for (int index = 0; index < frames; ++index)
            game.frame(times);
        bench::figure("game_frame_ms", bench::median(times.whole) * 1000);
        bench::figure("game_logic_ms", bench::median(times.logic) * 1000);
        bench::figure("frame_ratio", bench::median(times.whole) / bare);
        bench::figure("logic_ratio", bench::median(times.logic) / bare);
        bench::figure("hitch_ratio", screenHitch(game) / bare);
        bench::figure("extra_memory_mb", bench::peakMegabytes() - barePeak);
        std::vector<double> afterHour;
        for (int hour = 1; hour <= hours; ++hour) {
            game.simulate(kHour, kSimulatedFrame, kSimulatedDrawEvery);
            afterHour.push_back(bench::residentMegabytes());
            bench::note(fmt::format("after simulated hour {}: {:.1f} MB resident", hour, afterHour.back()));
            if (hour == kGrowthHours)
                bench::figure("growth_mb", afterHour.back() - afterHour.front());
        }
    }
    SDL_Quit();

    bench::figure("start_seconds", bench::startSeconds(copyOfBoard("start"), errors));
    bench::figure("background_cpu_percent",
                  bench::backgroundCpuPercent(copyOfBoard("background"), errors, backgroundSeconds));
    bench::figure("load_average", loadAverage());
    return 0;
}

int loadOn(const std::string& location, int players, double seconds) {
    Tally tally;
    std::vector<std::unique_ptr<Player>> playing;
    // The first player shows whether the database serves at all, before the others would each say that it does not.
    for (int index = 0; index < players && tally.failed == 0; ++index) {
        playing.push_back(std::make_unique<Player>(location, tally));
        playing.back()->signIn();
        if (index == 0)
            playing.back()->settle();
    }
    for (auto& player : playing)
        player->settle();
    if (tally.failed > 0) {
        bench::note("the database did not serve the players, so the load was not run");
        return 1;
    }
    tally.commits.clear();
    tally.writes = 0;

    // The players' turns are spread over each interval, as games that started at different moments would be.
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<int> rounds(playing.size(), 0);
    std::vector<Clock::time_point> nextChat(playing.size());
    for (std::size_t index = 0; index < playing.size(); ++index)
        nextChat[index] = start + kChatInterval * static_cast<long>(index) / static_cast<long>(playing.size());
    while (Clock::now() < end) {
        const auto now = Clock::now();
        for (std::size_t index = 0; index < playing.size(); ++index) {
            const auto due = start + kWriteInterval * rounds[index] +
                             kWriteInterval * static_cast<long>(index) / static_cast<long>(playing.size());
            if (now >= due)
                playing[index]->save(++rounds[index]);
            if (now >= nextChat[index]) {
                playing[index]->chat(rounds[index]);
                nextChat[index] += kChatInterval;
            }
            playing[index]->turn();
        }
        std::this_thread::sleep_for(kFrame);
    }
    const auto settleBy = Clock::now() + kSettleWait;
    for (auto& player : playing)
        if (Clock::now() < settleBy)
            player->settle();
    // Lines still on their way are heard now.
    const auto hearBy = Clock::now() + 1s;
    while (Clock::now() < hearBy) {
        for (auto& player : playing)
            player->turn();
        std::this_thread::sleep_for(kFrame);
    }
    std::size_t lost = 0;
    for (auto& player : playing)
        lost += static_cast<std::size_t>(player->lostWrites());
    const std::size_t expectedDeliveries = tally.chatSent.size() * (playing.size() - 1);

    figure("players", playing.size());
    figure("seconds", seconds);
    figure("writes", static_cast<std::size_t>(tally.writes));
    figure("lost_writes", lost + static_cast<std::size_t>(tally.failed));
    figure("refused_writes", static_cast<std::size_t>(tally.refused));
    figure("commit_p50_ms", percentile(tally.commits, 0.50));
    figure("commit_p99_ms", percentile(tally.commits, 0.99));
    figure("chat_lines", tally.chatSent.size());
    figure("chat_deliveries", tally.deliveries.size());
    figure("chat_not_heard", expectedDeliveries - std::min(expectedDeliveries, tally.deliveries.size()));
    figure("chat_p50_ms", percentile(tally.deliveries, 0.50));
    figure("chat_p99_ms", percentile(tally.deliveries, 0.99));
    return lost + static_cast<std::size_t>(tally.failed) > 0 ? 1 : 0;
}

// The load's database: the one that --db names, or that of the home --home names, or else a throwaway one of its
// own, so that the made-up players and their chat lines never reach a player's save.
int loadRun(const std::string& database, const std::string& home, int players, double seconds) {
    if (!database.empty()) {
        bench::note(fmt::format("the load runs on {}", database.starts_with("postgres")
                                                           ? "the PostgreSQL database given with --db"
                                                           : database));
        return loadOn(database, players, seconds);
    }
    if (!home.empty()) {
        const auto file = host::Home(home).databaseFile();
        bench::note(fmt::format("the load runs on {}", file.string()));
        return loadOn(file.string(), players, seconds);
    }
    TemporaryFolder folder;
    const auto file = folder.path / "load.db";
    bench::note(fmt::format("the load runs on a throwaway database, removed when it ends: {}", file.string()));
    return loadOn(file.string(), players, seconds);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App program("Loads the database with simulated players and prints one \"name value\" line per figure.",
                     "gloptrix-bench");
    std::string home;
    std::string database;
    program.add_option("--home", home, "The load runs on DIR/gloptrix.db (default: a throwaway database)")
        ->type_name("DIR");
    program.add_option("--db", database, "The database that the load runs on (default: a throwaway one of its own)")
        ->type_name("FILE|postgresql://...");
    int players = 200;
    double seconds = 10;
    program.add_option("--players", players, "How many players play at once")->check(CLI::Range(1, 5000));
    program.add_option("--seconds", seconds, "How long they play")->check(CLI::Range(1.0, 3600.0));
    bool frames = false;
    int frameCount = kMeasuredFrames;
    double backgroundSeconds = 10;
    int hours = kGrowthHours;
    program.add_flag("--frames", frames,
                     "Measure the game's frames, memory, start and background instead, in a window");
    program.add_option("--frame-count", frameCount, "With --frames: how many frames each loop is timed over")
        ->check(CLI::Range(10, 100000));
    program
        .add_option("--background-seconds", backgroundSeconds, "With --frames: how long the minimised game is watched")
        ->check(CLI::Range(1.0, 600.0));
    program
        .add_option("--hours", hours,
                    "With --frames: how many hours of play are simulated; the memory at each hour's end is said")
        ->check(CLI::Range(kGrowthHours, 48));
    if (const auto status = host::parseCommandLine(program, argc, argv, kAppVersion))
        return *status;
    try {
        return frames ? measureFrames(frameCount, hours, backgroundSeconds) : loadRun(database, home, players, seconds);
    } catch (const std::exception& error) {
        bench::note(error.what());
        return 1;
    }
}
