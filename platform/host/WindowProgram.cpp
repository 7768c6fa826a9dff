#include "host/WindowProgram.h"

#include "host/GameLoop.h"
#include "host/Links.h"
#include "host/ShareSheet.h"
#include "host/Signals.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace host {
namespace {

constexpr const char* kTitle = "Gloptrix";
constexpr const char* kIcon = "res/icon.png";
constexpr const char* kNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY";
constexpr double kPortraitAspect = 9.0 / 16.0;
// Room left on the desktop for the window's title bar and frame.
constexpr int kDecorationMargin = 64;
constexpr PixelSize kFallbackSize{540, 960};
// While minimised the loop wakes this often to deliver the backend's answers, or sooner when woken.
constexpr Uint32 kBackgroundWaitMilliseconds = 100;
// A frame that comes late (the window was dragged, the machine was busy) counts for no more than this.
constexpr double kLongestFrame = 0.25;

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void failWithSdl(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

class Video {
public:
    Video() {
        // The game's own handlers turn SIGINT, SIGTERM and SIGHUP into a close that saves.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A click that brings the window to the front is a tap as well, as a finger on a phone's screen always is.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
            throw std::runtime_error(kNoDisplay);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            failWithSdl("no display");
        // Without a display SDL falls back to drawing nowhere; a window nobody can see is no game.
        if (!showsOnAScreen()) {
            SDL_Quit();
            throw std::runtime_error(kNoDisplay);
        }
        wakeEvent = SDL_RegisterEvents(1);
    }
    ~Video() { SDL_Quit(); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Safe from any thread: SDL's queue takes events from everywhere.
    void wake() const {
        SDL_Event event{};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    }

private:
    static bool showsOnAScreen() {
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
    }

    Uint32 wakeEvent = 0;
};

PixelSize tallestPortraitWindow() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= kDecorationMargin)
        return kFallbackSize;
    int height = usable.h - kDecorationMargin;
    int width = static_cast<int>(std::lround(height * kPortraitAspect));
    if (width > usable.w) {
        width = usable.w;
        height = static_cast<int>(std::lround(width / kPortraitAspect));
    }
    return {width, height};
}

void askForSurface(const SurfaceAttributes& surface) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
}

std::optional<engine::Key> keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return engine::Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::Key::Enter;
    case SDLK_BACKSPACE:
        return engine::Key::Backspace;
    case SDLK_DELETE:
        return engine::Key::Delete;
    case SDLK_LEFT:
        return engine::Key::Left;
    case SDLK_RIGHT:
        return engine::Key::Right;
    case SDLK_HOME:
        return engine::Key::Home;
    case SDLK_END:
        return engine::Key::End;
    default:
        return std::nullopt;
    }
}

class Window {
public:
    Window(const std::optional<PixelSize>& size, const SurfaceAttributes& surface) {
        askForSurface(surface);
        const PixelSize points = size.value_or(tallestPortraitWindow());
        window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, points.width, points.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window)
            failWithSdl("cannot open the window");
        setIcon();
        renderer = engine::Renderer::forWindow(window);
        // Text fields start the system's text input when they take the keyboard.
        SDL_StopTextInput();
    }
    ~Window() {
        renderer.reset();
        SDL_DestroyWindow(window);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    PixelSize pixels() const { return {renderer->getPixelWidth(), renderer->getPixelHeight()}; }

    // Window points (as the mouse counts) to the drawing surface's pixels, which differ on high-density screens, and
    // on to design units; a point in the bands beside the design lies outside it.
    engine::Vec2 toDesign(int x, int y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const PixelSize drawn = pixels();
        const float sx = width > 0 ? static_cast<float>(drawn.width) / width : 1.f;
        const float sy = height > 0 ? static_cast<float>(drawn.height) / height : 1.f;
        return engine::Director::instance().frameToDesign({x * sx, y * sy});
    }

    void draw() {
        auto& director = engine::Director::instance();
        renderer->setDesignSize(director.getVisibleSize());
        renderer->beginFrame();
        director.draw(*renderer);
        renderer->endFrame();
        director.readyHidden(*renderer);
    }

private:
    void setIcon() {
        const auto icon = programFolder() / kIcon;
        SDL_Surface* picture = IMG_Load(icon.c_str());
        if (!picture) {
            std::fputs(fmt::format("gloptrix: {}: {}\n", icon.string(), IMG_GetError()).c_str(), stderr);
            return;
        }
        SDL_SetWindowIcon(window, picture);
        SDL_FreeSurface(picture);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

// Feeds the window's events to the engine and the game's life.
class EventPump {
public:
    EventPump(Window& shownWindow, GameLoop& gameLoop) : window(shownWindow), loop(gameLoop) {}

    // False once the window has been closed.
    bool pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        return !closeAsked;
    }

private:
    void handle(const SDL_Event& event) {
        auto& input = engine::Director::instance().input();
        switch (event.type) {
        case SDL_QUIT:
            closeAsked = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const engine::Vec2 at = window.toDesign(event.button.x, event.button.y);
                // The bands are no part of the screen: a finger could not touch there.
                if (!onScreen(at))
                    break;
                pressed = true;
                input.pointerDown(at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed)
                input.pointerMove(window.toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed) {
                pressed = false;
                input.pointerUp(window.toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            wheel(event.wheel);
            break;
        case SDL_KEYDOWN:
            keyDown(event.key);
            break;
        case SDL_KEYUP:
            if (const auto key = keyOf(event.key.keysym.sym))
                input.keyUp(*key);
            break;
        case SDL_TEXTINPUT:
            input.textInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            input.textEditing(event.edit.text, event.edit.start);
            break;
        default:
            break;
        }
    }

    void handleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeAsked = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            loop.goToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            loop.comeToForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const PixelSize drawn = window.pixels();
            engine::Director::instance().setFrameSize(
                {static_cast<float>(drawn.width), static_cast<float>(drawn.height)});
            break;
        }
        default:
            break;
        }
    }

    void wheel(const SDL_MouseWheelEvent& event) {
        const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        const engine::Vec2 at = window.toDesign(x, y);
        if (onScreen(at))
            engine::Director::instance().input().wheel(at, {flip * event.preciseX, flip * event.preciseY});
    }

    static bool onScreen(engine::Vec2 at) {
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        return engine::Rect({}, screen).contains(at);
    }

    void keyDown(const SDL_KeyboardEvent& event) {
        auto& input = engine::Director::instance().input();
        if ((event.keysym.mod & KMOD_CTRL) && event.keysym.sym == SDLK_v) {
            paste();
            return;
        }
        const auto key = keyOf(event.keysym.sym);
        // Held down, Esc would close one popup after another.
        if (!key || (event.repeat && (*key == engine::Key::Back || *key == engine::Key::Enter)))
            return;
        input.keyDown(*key);
    }

    void paste() {
        if (!SDL_HasClipboardText())
            return;
        char* text = SDL_GetClipboardText();
        if (text && *text)
            engine::Director::instance().input().textInput(text);
        SDL_free(text);
    }

    Window& window;
    GameLoop& loop;
    bool pressed = false;
    bool closeAsked = false;
};

void openLinksInTheBrowser() {
    setLinkOpener([](const std::string& link) { return SDL_OpenURL(link.c_str()) == 0; });
}

void copyToTheClipboard() {
    ShareSheet::setClipboard([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
}

std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void sleepUntil(SteadyClock::time_point deadline) {
    const auto now = SteadyClock::now();
    if (deadline > now)
        std::this_thread::sleep_for(deadline - now);
}

int play(Application& game, const WindowOptions& options) {
    Video video;
    GameLoop loop(game,
                  GameSetup{options.homeFolder, options.databaseLocation, nullptr, [&video] { video.wake(); }, true});
    Window window(options.size, game.surfaceAttributes());
    const PixelSize drawn = window.pixels();
    auto& director = engine::Director::instance();
    director.setFrameSize({static_cast<float>(drawn.width), static_cast<float>(drawn.height)});
    // Each install draws its own player id and names from this; the driver alone fixes the seed.
    director.seedRandom(randomSeed());
    openLinksInTheBrowser();
    copyToTheClipboard();
    ShareSheet::install();
    if (!loop.launch())
        return 1;
    // A desktop dims and locks on its own schedule; the game asks it not to, as a phone's screen is kept on.
    if (director.isKeepingScreenOn())
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();

    EventPump events(window, loop);
    auto last = SteadyClock::now();
    while (events.pump() && !endSignalled() && !loop.gameEnded()) {
        if (loop.inBackground()) {
            loop.pumpBackend();
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMilliseconds);
            last = SteadyClock::now();
            continue;
        }
        const auto now = SteadyClock::now();
        loop.turn(std::min(Seconds(now - last).count(), kLongestFrame));
        last = now;
        window.draw();
        sleepUntil(now + std::chrono::duration_cast<SteadyClock::duration>(Seconds(director.getAnimationInterval())));
    }
    loop.close();
    return loop.closingStatus();
}

} // namespace

int runInWindow(Application& game, const WindowOptions& options) {
    catchEndSignals();
    try {
        return play(game, options);
    } catch (const std::exception& error) {
        std::fputs(fmt::format("gloptrix: {}\n", error.what()).c_str(), stderr);
        return 1;
    }
}

} // namespace host
