// The frame measurements in the bench's own window: a bare SDL loop that draws what a plain 2D game would (one
// picture over the whole window and 200 blended 64-pixel sprites), and the real game on a late board, stepped and
// drawn exactly as its window does, with each frame's logic and drawing timed apart. Neither waits for vsync.
#pragma once

#include "Measure.h"

#include "App/GameApplication.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "host/GameLoop.h"
#include "host/NodePath.h"
#include "host/ShareSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bench {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

struct FrameTimes {
    std::vector<double> whole; // seconds
    std::vector<double> logic; // seconds, the game only
};

inline void failWithSdl(const char* what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

// The renderer the engine asks for: accelerated where there is one, else SDL's own software drawing.
inline SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        failWithSdl("no renderer");
    return renderer;
}

inline SDL_Window* openWindow(const char* title) {
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        failWithSdl("cannot open a window");
    return window;
}

inline void drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

// The bare loop's frames: events, clear, the full-window picture, 200 sprites drifting over it, present.
inline std::vector<double> bareLoop(const std::filesystem::path& resources, int frames) {
    constexpr int kSprites = 200;
    constexpr int kSpriteSize = 64;
    SDL_Window* window = openWindow("bare loop");
    SDL_Renderer* renderer = createRenderer(window);
    SDL_Texture* picture = IMG_LoadTexture(renderer, (resources / "2.Scene/Game/board_bg.png").c_str());
    SDL_Texture* sprite = IMG_LoadTexture(renderer, (resources / "4.UI/gold.png").c_str());
    if (!picture || !sprite)
        failWithSdl("cannot load the bare loop's pictures");
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = Clock::now();
        drainEvents();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        for (int index = 0; index < kSprites; ++index) {
            const int x = (index * 37 + frame * 3) % (kWindowWidth - kSpriteSize);
            const int y = (index * 53 + frame * 2) % (kWindowHeight - kSpriteSize);
            const SDL_Rect place{x, y, kSpriteSize, kSpriteSize};
            SDL_RenderCopy(renderer, sprite, nullptr, &place);
        }
        SDL_RenderPresent(renderer);
        times.push_back(secondsSince(start));
    }
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return times;
}

// The real game in a window of the bench's, on a clock that the bench moves: by the frame's real time while
// measuring, faster while simulating hours of play.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& home)
        : clock(std::make_shared<engine::ManualClock>(static_cast<double>(std::time(nullptr)))),
          loop(game, host::GameSetup{home, (home / "gloptrix.db").string(), clock, nullptr, true}) {
        window = openWindow("Gloptrix");
        renderer = engine::Renderer::forWindow(window);
        auto& director = engine::Director::instance();
        director.setFrameSize(
            {static_cast<float>(renderer->getPixelWidth()), static_cast<float>(renderer->getPixelHeight())});
        director.seedRandom(1);
        // As the window does: sharing opens the host's sheet.
        host::ShareSheet::install();
        if (!loop.launch())
            throw std::runtime_error("the game refused to start");
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun() {
        loop.close();
        renderer.reset();
        SDL_DestroyWindow(window);
    }

    // One frame as the window runs it, `before` (a tap, say) included; the game is stepped by the time since the
    // last frame, as the window steps it.
    template <typename Before>
    void frame(FrameTimes& times, Before&& before) {
        const auto start = Clock::now();
        const double step = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
        last = start;
        drainEvents();
        before();
        clock->advance(step);
        loop.turn(step);
        const double logic = secondsSince(start);
        draw();
        times.logic.push_back(logic);
        times.whole.push_back(secondsSince(start));
    }

    void frame(FrameTimes& times) {
        frame(times, [] {});
    }

    // Frames for `seconds` of real time.
    template <typename Before>
    FrameTimes run(double seconds, Before&& before) {
        FrameTimes times;
        const auto start = Clock::now();
        frame(times, before);
        while (secondsSince(start) < seconds)
            frame(times);
        return times;
    }

    FrameTimes run(double seconds) {
        return run(seconds, [] {});
    }

    // Until the main scene runs and the title's fade into it has ended.
    void runToBoard(double giveUp) {
        const auto start = Clock::now();
        FrameTimes ignored;
        while (!boardRunning()) {
            if (secondsSince(start) > giveUp)
                throw std::runtime_error("the board did not show");
            frame(ignored);
        }
    }

    // Steps the game by `step` at a time for `seconds` of its time, drawing one frame in `drawEvery`.
    void simulate(double seconds, double step, int drawEvery) {
        const auto frames = static_cast<long>(std::lround(seconds / step));
        for (long index = 0; index < frames; ++index) {
            drainEvents();
            clock->advance(step);
            loop.turn(step);
            if (index % drawEvery == 0)
                draw();
        }
        last = Clock::now();
    }

    // A player's tap on the node at a driver's path; false when nothing there can be tapped.
    bool tap(const std::string& path) {
        const auto aim = host::aimAt(roots(), path);
        const auto* point = std::get_if<engine::Vec2>(&aim);
        if (!point) {
            note(fmt::format("cannot tap {}: {}", path, std::get<std::string>(aim)));
            return false;
        }
        auto& input = engine::Director::instance().input();
        input.pointerDown(*point);
        input.pointerUp(*point);
        return true;
    }

    bool tappable(const std::string& path) const {
        return std::holds_alternative<engine::Vec2>(host::aimAt(roots(), path));
    }

    static void pressBack() {
        auto& input = engine::Director::instance().input();
        input.keyDown(engine::Key::Back);
        input.keyUp(engine::Key::Back);
    }

    bool shown(const std::string& path) const {
        const auto found = host::findNodeByPath(roots(), path);
        return found && host::isNodeShown(*found, roots());
    }

private:
    // A frame that comes late counts for no more than this, as in the window.
    static constexpr double kLongestFrame = 0.25;

    std::vector<engine::NodePtr> roots() const {
        const auto& director = engine::Director::instance();
        return {director.getRunningScene(), director.getOverlay()};
    }

    bool boardRunning() const { return shown("Node_MainButton") && !engine::Director::instance().isInTransition(); }

    void draw() {
        auto& director = engine::Director::instance();
        renderer->setDesignSize(director.getVisibleSize());
        renderer->beginFrame();
        director.draw(*renderer);
        renderer->endFrame();
        director.readyHidden(*renderer);
    }

    GameApplication game;
    std::shared_ptr<engine::ManualClock> clock;
    host::GameLoop loop;
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    Clock::time_point last = Clock::now();
};

} // namespace bench
